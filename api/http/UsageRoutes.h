// "analitiklogin.php": the client's report that its user entered a world scene. The acting user is
// the bearer token's; a `userid` naming anyone else is refused. Answered "success" also when the
// visit was already counted today, or the user is a lecturer (who is not counted).
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/usage/UsageReport.h"

namespace kampus::api {

void addUsageRoutes(Router& router, AccountService& accounts, UsageReport& usage);

}  // namespace kampus::api
