// The module endpoints under play/api/: a subject's modules with the acting user's progress, the
// record of opening a module's material, and the lecturer's module panel and writes (add, edit,
// video link, quiz creation, delete).
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

void addModuleRoutes(Router& router, AccountService& accounts, LearningService& learning);

}  // namespace kampus::api
