// The account endpoints under play/api/: login, registration, user information, avatar, full name
// and role.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"

namespace kampus::api {

void addAccountRoutes(Router& router, AccountService& accounts);

}  // namespace kampus::api
