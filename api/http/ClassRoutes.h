// The class endpoints under play/api/: the acting user's classes and a class's details for its
// lecturer.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

void addClassRoutes(Router& router, AccountService& accounts, LearningService& learning);

}  // namespace kampus::api
