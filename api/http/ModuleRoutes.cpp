#include "api/http/ModuleRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addModuleRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetListModulAndInfoUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            learning.modulAndInfo(actingUserNamedIn(r, accounts, "user_id"), r.field("materikelas_id")));
    });
    router.postForm(base + protocol::kAttemptMateriPdfUrl, [&](const ApiRequest& r) {
        return Router::outcome(learning.attemptMateri(actingUserNamedIn(r, accounts, "user_id"),
                                                      r.field("materikelas_id"), r.field("modulkelas_id")));
    });
}

}  // namespace kampus::api
