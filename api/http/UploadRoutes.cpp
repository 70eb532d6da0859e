/*
 * Registers the upload of a module's PDF: the handler settles the acting user, finds the file part
 * and hands both to MaterialUpload, whose refusal becomes an HTTP failure with the same status and
 * message.
 */
#include "api/http/UploadRoutes.h"

#include "api/http/BearerAuth.h"
#include "api/learning/LearningRecords.h"
#include "protocol/Learning.h"

namespace kampus::api {

const MultipartFile& filePart(const ApiRequest& r, std::string_view field) {
    const auto* file = r.file(field);
    if (!file) throw HttpFailure(400, "Send the file as the multipart part \"" + std::string(field) + "\"");
    return *file;
}

void addUploadRoutes(Router& router, AccountService& accounts, MaterialUpload& material, const UploadLimits& limits) {
    const std::string base(kApiBasePath);
    const std::string pdfPath = base + protocol::kUploadMateriPdfUrl;
    // The multipart framing counts towards the body, so the limit adds room for it on top of the
    // largest PDF.
    router.acceptUploads(pdfPath, limits.maxPdfBytes + kMultipartOverheadBytes);
    router.postForm(pdfPath, [&accounts, &material](const ApiRequest& r) {
        const User user = requiredUser(r, accounts, "id_owner");
        // A value here means refusal. A missing file part throws before setModulePdf is entered.
        if (const auto refused = material.setModulePdf(user, r.field("id"), filePart(r, "file").bytes)) {
            throw HttpFailure(refused->status, refused->message);
        }
        return Router::answer(protocol::ServerResponds{protocol::kSuccess, "The module's PDF is stored"});
    });
}

}  // namespace kampus::api
