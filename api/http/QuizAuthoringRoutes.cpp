/*
 * Binds the quiz authoring endpoints to QuizAuthoring. A handler resolves the caller with
 * requiredUser, passes the form fields on as text and encodes the result as JSON. Writes that give
 * back only an optional refusal go through written(); the detail and the option picture give back
 * a value and report a refusal through an extra argument. Either way a refusal is thrown as
 * HttpFailure, which Router::runForm turns into a failed answer with that status. The handlers
 * keep references to accounts and authoring, so both must outlive the router's use; limits is read
 * only during registration.
 */
#include "api/http/QuizAuthoringRoutes.h"

#include "api/http/BearerAuth.h"
#include "api/http/UploadRoutes.h"
#include "protocol/Quiz.h"

namespace kampus::api {
namespace {

using protocol::kSuccess;

// The success answer of a write, or the refusal as an HTTP failure.
std::string written(const std::optional<UploadRefusal>& refused, const char* message) {
    // A filled optional means the write was refused, so an empty one is the success case. Throwing
    // leaves the handler at once, and runForm copies the status into the response.
    if (refused) throw HttpFailure(refused->status, refused->message);
    return Router::answer(protocol::ServerResponds{kSuccess, message});
}

// The braces fill QuestionForm by position: the question, its five options, then the correct
// answer. All are strings, so a swapped pair would still compile and store the wrong text.
QuestionForm questionForm(const ApiRequest& r) {
    return {r.field("soal"),
            {r.field("jawaban1"), r.field("jawaban2"), r.field("jawaban3"), r.field("jawaban4"), r.field("jawaban5")},
            r.field("jawabanbenar")};
}

}  // namespace

void addQuizAuthoringRoutes(Router& router, AccountService& accounts, QuizAuthoring& authoring,
                            const UploadLimits& limits) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetQuisInfoUrl, [&](const ApiRequest& r) {
        UploadRefusal refusal;
        // The refusal is read only when detail comes back empty; on success its contents are
        // ignored.
        const auto detail = authoring.detail(requiredUser(r, accounts, "id_user"), r.field("id_quis"), refusal);
        if (!detail) throw HttpFailure(refusal.status, refusal.message);
        return Router::answer(*detail);
    });
    router.postForm(base + protocol::kUpdateQuisUrl, [&](const ApiRequest& r) {
        // This route reads `id`, while the detail, add-question and delete-quiz routes read
        // `id_quis`; the names are part of what the client sends.
        return written(authoring.updateSettings(requiredUser(r, accounts, "id_user"), r.field("id"),
                                                r.field("skorminimum"), r.field("duration")),
                       "Pengaturan quis telah disimpan");
    });
    router.postForm(base + protocol::kCreateSoalQuisUrl, [&](const ApiRequest& r) {
        return written(authoring.addQuestion(requiredUser(r, accounts, "id_user"), r.field("id_quis"), questionForm(r)),
                       "Soal quis telah ditambahkan");
    });
    router.postForm(base + protocol::kUpdateSoalQuisUrl, [&](const ApiRequest& r) {
        return written(authoring.updateQuestion(requiredUser(r, accounts, "id_user"), r.field("id"), questionForm(r)),
                       "Soal quis telah diubah");
    });
    router.postForm(base + protocol::kDeleteSoalQuisUrl, [&](const ApiRequest& r) {
        return written(authoring.deleteQuestion(requiredUser(r, accounts, "id_user"), r.field("id")),
                       "Soal quis telah dihapus");
    });
    router.postForm(base + protocol::kDeleteQuisUrl, [&](const ApiRequest& r) {
        return written(authoring.deleteQuiz(requiredUser(r, accounts, "id_user"), r.field("id_quis")),
                       "Quis beserta soal dan hasilnya telah dihapus dari modul");
    });
    router.postForm(base + protocol::kDeleteGambarQuisUrl, [&](const ApiRequest& r) {
        return written(authoring.clearQuestionPicture(requiredUser(r, accounts, "id_user"), r.field("id")),
                       "Gambar soal telah dihapus");
    });
    router.postForm(base + protocol::kDeleteImageOptionQuisUrl, [&](const ApiRequest& r) {
        return written(
            authoring.clearOptionPicture(requiredUser(r, accounts, "id_user"), r.field("id"), r.field("opsi")),
            "Gambar opsi telah dihapus");
    });

    // The limit covers the whole multipart body, not just the picture. Without the added overhead,
    // a picture of exactly maxPictureBytes would go over it through its delimiters, part headers
    // and text fields.
    const std::size_t pictureBody = limits.maxPictureBytes + kMultipartOverheadBytes;
    const std::string questionPicture = base + protocol::kUploadImageQuisUrl;
    // Without this the route would answer 415 to a multipart post. It marks the same table entry
    // that postForm fills, so the two calls may come in either order.
    router.acceptUploads(questionPicture, pictureBody);
    router.postForm(questionPicture, [&](const ApiRequest& r) {
        // The upload posts name the user in `id_owner`, unlike the `id_user` of the other routes
        // here.
        return written(authoring.setQuestionPicture(requiredUser(r, accounts, "id_owner"), r.field("id"),
                                                    filePart(r, "file").bytes),
                       "Gambar soal telah disimpan");
    });
    const std::string optionPicture = base + protocol::kUploadImageOptionQuisUrl;
    router.acceptUploads(optionPicture, pictureBody);
    router.postForm(optionPicture, [&](const ApiRequest& r) {
        UploadRefusal refusal;
        // Unlike the other writes, this one has a value to hand back in its answer, so it cannot
        // use written().
        const auto stored = authoring.setOptionPicture(requiredUser(r, accounts, "id_owner"), r.field("id"),
                                                       r.field("opsi"), filePart(r, "file").bytes, refusal);
        if (!stored) throw HttpFailure(refusal.status, refusal.message);
        return Router::answer(protocol::UploadResponse{kSuccess, *stored});
    });
}

}  // namespace kampus::api
