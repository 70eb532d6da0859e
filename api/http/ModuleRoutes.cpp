/*
 * Maps the module endpoints onto two services: the learning service for reading a subject and
 * recording that material was opened, and its authoring part for the lecturer's panel and writes.
 * Each handler resolves the acting user first and passes form fields on unchanged. The form names
 * differ from call to call, for the acting user as well as for the module, so a handler copied
 * from its neighbour needs its names checked.
 */
#include "api/http/ModuleRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {

void addModuleRoutes(Router& router, AccountService& accounts, LearningService& learning) {
    const std::string base(kApiBasePath);
    // All handlers capture by reference and run long after this call, so both services must live
    // as long as the router uses them.
    router.postForm(base + protocol::kGetListModulAndInfoUrl, [&](const ApiRequest& r) {
        return Router::outcome(
            learning.modulAndInfo(actingUserNamedIn(r, accounts, "user_id"), r.field("materikelas_id")));
    });
    router.postForm(base + protocol::kAttemptMateriPdfUrl, [&](const ApiRequest& r) {
        // Both ids are passed on: the subject's and that of the module inside it.
        return Router::outcome(learning.attemptMateri(actingUserNamedIn(r, accounts, "user_id"),
                                                      r.field("materikelas_id"), r.field("modulkelas_id")));
    });

    // The lecturer's side: the module management panel and its writes.
    auto& authoring = learning.authoring();
    router.postForm(base + protocol::kGetModulInfoUrl, [&](const ApiRequest& r) {
        return Router::outcome(authoring.moduleInfo(actingUserNamedIn(r, accounts, "user_id"), r.field("id")));
    });
    router.postForm(base + protocol::kAddModulKelasUrl, [&](const ApiRequest& r) {
        // The braces fill the new module's data by position: class, subject, name, description.
        // All four are form texts, so a swapped pair would still compile.
        return Router::outcome(authoring.addModule(
            actingUserNamedIn(r, accounts, "owner_id"),
            {r.field("kelas_id"), r.field("materikelas_id"), r.field("nama_modul"), r.field("deskripsi_modul")}));
    });
    router.postForm(base + protocol::kUpdateModulKelasUrl, [&](const ApiRequest& r) {
        // The description arrives as deskripsi_materi here, but as deskripsi_modul when a module
        // is added.
        return Router::outcome(authoring.updateModule(actingUserNamedIn(r, accounts, "owner_id"), r.field("id"),
                                                      r.field("nama_modul"), r.field("deskripsi_materi")));
    });
    router.postForm(base + protocol::kSetLinkYoutubeModulUrl, [&](const ApiRequest& r) {
        return Router::outcome(authoring.setVideoLink(actingUserNamedIn(r, accounts, "user_id"), r.field("id"),
                                                      r.field("video_link_materi")));
    });
    // The class screen tells the lecturer that the module already has a quiz only when the request
    // fails, so that answer is a 409 rather than a "failed" body.
    router.postForm(base + protocol::kCreateQuisUrl, [&](const ApiRequest& r) {
        // The result is kept in a variable because the flag has to be looked at before the answer
        // is sent.
        const auto created = authoring.createQuiz(actingUserNamedIn(r, accounts, "id_user"), r.field("id_modul"));
        if (created.alreadyHadOne) throw HttpFailure(409, created.answer.message);
        return Router::outcome(created.answer);
    });
    router.postForm(base + protocol::kDeleteModulKelasUrl, [&](const ApiRequest& r) {
        return Router::outcome(authoring.deleteModule(actingUserNamedIn(r, accounts, "user_id"), r.field("id_modul")));
    });
}

}  // namespace kampus::api
