/*
 * Binds the account endpoints to AccountService: each handler picks the form fields, makes one
 * service call and turns its result into an answer with Router::outcome. Endpoints for a logged-in
 * user go through actingToken(), which throws before the service is reached when header and field
 * name different users. The handlers keep a reference to the service, so it must outlive the
 * router.
 */
#include "api/http/AccountRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addAccountRoutes(Router& router, AccountService& accounts) {
    const std::string base(kApiBasePath);

    router.postForm(base + "token.php", [&accounts](const ApiRequest& r) {
        return Router::outcome(accounts.login(r.field("email"), r.field("password"), r.clientAddress()));
    });
    router.postForm(base + "register.php", [&accounts](const ApiRequest& r) {
        // The role is left empty on purpose of the rule that a form cannot choose it: a posted
        // role field is not read.
        return Router::outcome(accounts.registerStudent(NewAccount{.email = r.field("email"),
                                                                  .password = r.field("password"),
                                                                  .username = r.field("username"),
                                                                  .nipNis = r.field("nip_nis"),
                                                                  .fullName = r.field("nama_lengkap"),
                                                                  .role = {}}));
    });
    router.postForm(base + "getuserinfo.php", [&accounts](const ApiRequest& r) {
        return Router::outcome(accounts.userInfo(actingToken(r, accounts)));
    });
    router.postForm(base + "saveavatar.php", [&accounts](const ApiRequest& r) {
        return Router::outcome(accounts.saveAvatar(actingToken(r, accounts), r.field("avatar_data")));
    });
    router.postForm(base + "changefullnameuser.php", [&accounts](const ApiRequest& r) {
        // Identified by email and password rather than by a token, hence the client address goes
        // along as it does for login.
        return Router::outcome(
            accounts.changeFullName(r.field("email"), r.field("password"), r.field("fullname"), r.clientAddress()));
    });
    router.postForm(base + protocol::kCheckFullNameUrl, [&accounts](const ApiRequest& r) {
        return Router::outcome(accounts.checkFullName(r.field("fullname")));
    });
    router.postForm(base + "getuserrole.php", [&accounts](const ApiRequest& r) {
        return Router::outcome(accounts.role(actingToken(r, accounts)));
    });
}

}  // namespace kampus::api
