/*
 * Binds the subject posts to LearningService and to the authoring object it exposes. Each handler
 * resolves the user with actingUserNamedIn, passes the fields on as text and returns the result
 * through Router::outcome, so a failed result is cut down to its result and message under status
 * 200. The form field that names the user differs between endpoints.
 */
#include "api/http/SubjectRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addSubjectRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetMateriKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(learning.materiKelas(actingUserNamedIn(r, accounts, "user_id"), r.field("id_kelas")));
    });

    // The lecturer's side: the subject management panel and its writes.
    auto& authoring = learning.authoring();
    // The handlers refer to the object behind `authoring`, not to a copy, so it must live as long
    // as the routes are served.
    router.postForm(base + protocol::kGetListModulDiKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            authoring.moduleList(actingUserNamedIn(r, accounts, "user_id"), r.field("materikelas_id")));
    });
    router.postForm(base + protocol::kAddMateriKelasUrl, [&](const ApiRequest& r) {
        // The braced values are matched by position and are all strings, so a changed order would
        // compile and mix up the fields.
        return Router::outcome(authoring.addSubject(
            actingUserNamedIn(r, accounts, "id_owner"),
            {r.field("kelas_id"), r.field("nama_materi"), r.field("deskripsi_materi"), r.field("minimum_modul")}));
    });
    router.postForm(base + protocol::kUpdateMateriKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(authoring.updateSubject(actingUserNamedIn(r, accounts, "id_owner"), r.field("id_materi"),
                                                       r.field("nama_materi"), r.field("deskripsi_materi")));
    });
    // The subject arrives as `materikelasID` here, `materikelas_id` in the module list and
    // `id_materi` in the update and delete.
    router.postForm(base + protocol::kPublishMateriUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            authoring.publishSubject(actingUserNamedIn(r, accounts, "user_id"), r.field("materikelasID")));
    });
    // A refused delete answers "failed" with 200, so the class screen reads and shows it.
    router.postForm(base + protocol::kDeleteMateriKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(authoring.deleteSubject(actingUserNamedIn(r, accounts, "user_id"), r.field("id_materi")));
    });
    router.postForm(base + protocol::kCopyMapelUrl, [&](const ApiRequest& r) {
        // The source class comes before the target class; both are plain strings, so swapping them
        // would go unnoticed by the compiler.
        return Router::outcome(authoring.copySubject(actingUserNamedIn(r, accounts, "id_user"), r.field("fromidkelas"),
                                                     r.field("toidkelas"), r.field("selected_materikelasid")));
    });
}

}  // namespace kampus::api
