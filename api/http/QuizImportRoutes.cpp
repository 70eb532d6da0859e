/*
 * Registers the question import post, which hands the uploaded bytes to QuestionImport and answers
 * its outcome, thrown as HttpFailure unless the status is 200.
 */
#include "api/http/QuizImportRoutes.h"

#include "api/files/Uploads.h"
#include "api/http/BearerAuth.h"
#include "api/http/UploadRoutes.h"
#include "protocol/Quiz.h"

namespace kampus::api {

void addQuizImportRoutes(Router& router, AccountService& accounts, QuestionImport& questionImport) {
    const std::string path = std::string(kApiBasePath) + protocol::kUploadExportSoalUrl;
    router.acceptUploads(path, questionImport.maxFileBytes() + kMultipartOverheadBytes);
    router.postForm(path, [&accounts, &questionImport](const ApiRequest& r) {
        // Resolved in its own statement so that it finishes before the file part is looked up; the
        // order of arguments within one call is unspecified.
        const User user = requiredUser(r, accounts, "id_user");
        const auto outcome = questionImport.importFile(user, r.field("id_quis"), filePart(r, "file").bytes);
        if (outcome.status != 200) throw HttpFailure(outcome.status, outcome.answer.message);
        return Router::answer(outcome.answer);
    });
}

}  // namespace kampus::api
