#include "api/http/SubjectRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addSubjectRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetMateriKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(learning.materiKelas(actingUserNamedIn(r, accounts, "user_id"), r.field("id_kelas")));
    });
}

}  // namespace kampus::api
