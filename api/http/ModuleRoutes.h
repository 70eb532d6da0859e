// The module endpoints under play/api/: a subject's modules with the acting user's progress, and the
// record of opening a module's material.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

void addModuleRoutes(Router& router, AccountService& accounts, LearningService& learning);

}  // namespace kampus::api
