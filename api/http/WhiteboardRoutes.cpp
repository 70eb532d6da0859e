/*
 * Registers both halves of the whiteboard's material: the lecturer's PDF upload into the bucket,
 * and the download route over the folder where those PDFs are kept.
 */
#include "api/http/WhiteboardRoutes.h"

#include "api/http/BearerAuth.h"
#include "api/http/BucketRoutes.h"
#include "protocol/ClassRoom.h"

namespace kampus::api {

void addWhiteboardRoutes(Router& router, AccountService& accounts, BucketUploads& uploads, const Bucket& folder) {
    const std::string path = std::string(kApiBasePath) + protocol::kUploadMateriUrl;
    router.acceptUploads(path, uploads.limits().maxPdfBytes + kMultipartOverheadBytes);
    router.postForm(path, [&accounts, &uploads](const ApiRequest& r) {
        const User user = requiredUser(r, accounts, "user_id");
        // The role is checked before the file part, so a student gets 403 even when no file was
        // sent.
        if (!user.isLecturer()) throw HttpFailure(403, "Only lecturers upload whiteboard material");
        const auto* file = r.file("file");
        if (!file) throw HttpFailure(400, "Send the PDF as the multipart part \"file\"");
        UploadRefusal refusal;
        // Only the part after the last slash is answered: "a/b.pdf" gives "b.pdf". Without a
        // slash, rfind's npos plus one wraps to 0 and the whole name is kept.
        const auto stored = uploads.storePdf(file->bytes, kWhiteboardFolder, refusal);
        if (!stored) throw HttpFailure(refusal.status, refusal.message);
        // The participants fetch it by its last path part only.
        return Router::answer(protocol::ServerResponds{protocol::kSuccess, stored->substr(stored->rfind('/') + 1)});
    });
    addBucketRoutes(router, folder, kWhiteboardDownloadPath);
}

}  // namespace kampus::api
