/*
 * Registers the two class endpoints. The acting user is settled first, so a request without a live
 * token throws before LearningService is called; both services are held by reference.
 */
#include "api/http/ClassRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addClassRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetKelasListUrl, [&](const ApiRequest& r) {
        return Router::outcome(learning.kelasList(actingUserNamedIn(r, accounts, "user_id")));
    });
    router.postForm(base + protocol::kGetKelasDetailUrl, [&](const ApiRequest& r) {
        return Router::outcome(learning.kelasDetail(actingUserNamedIn(r, accounts, "user_id"), r.field("id_kelas")));
    });
}

}  // namespace kampus::api
