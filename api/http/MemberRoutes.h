// The class member endpoints under play/api/: the lecturer's member list, enrolment by user name
// (one or a batch) and removal.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

void addMemberRoutes(Router& router, AccountService& accounts, LearningService& learning);

}  // namespace kampus::api
