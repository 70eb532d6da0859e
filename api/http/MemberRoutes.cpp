/*
 * Maps four form posts onto the member service. Each handler resolves the acting user from the
 * request, passes the form fields on as they came, and lets Router::outcome build the answer.
 */
#include "api/http/MemberRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addMemberRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    auto& members = learning.members();
    // The handlers run after this function has returned. [&] works because they use only
    // references to outside objects; a plain local captured this way would dangle.
    router.postForm(base + protocol::kGetListMuridKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(members.list(actingUserNamedIn(r, accounts, "user_id"), r.field("id_kelas")));
    });
    router.postForm(base + protocol::kBatchAddMuridKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            members.batchAdd(actingUserNamedIn(r, accounts, "id_user"), r.field("id_kelas"), r.field("usernameList")));
    });
    router.postForm(base + protocol::kAddMuridKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            members.add(actingUserNamedIn(r, accounts, "id_user"), r.field("id_kelas"), r.field("username")));
    });
    router.postForm(base + protocol::kRemoveMuridKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            members.remove(actingUserNamedIn(r, accounts, "id_user"), r.field("id_kelas"), r.field("murid_id")));
    });
}

}  // namespace kampus::api
