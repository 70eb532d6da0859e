/*
 * Registers the visit report, which first settles who is acting and then passes that user to
 * UsageReport; both services are captured by reference and must outlive the router.
 */
#include "api/http/UsageRoutes.h"

#include "api/http/BearerAuth.h"
#include "protocol/Version.h"

namespace kampus::api {

void addUsageRoutes(Router& router, AccountService& accounts, UsageReport& usage) {
    router.postForm(std::string(kApiBasePath) + protocol::kAnalitikLoginUrl, [&](const ApiRequest& r) {
        const User user = actingUserNamedIn(r, accounts, "userid");
        usage.recordVisit(user);
        return Router::answer(protocol::ServerResponds{protocol::kSuccess, "visit counted"});
    });
}

}  // namespace kampus::api
