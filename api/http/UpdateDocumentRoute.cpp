/*
 * Answers requests for the published-version document, choosing its source each time: an empty
 * path gives a text encoded from the released version, and another path is read from disk and
 * checked by decoding it. Nothing is cached between requests, so a broken edit shows up as a 503
 * and a repaired file is served again without a restart.
 */
#include "api/http/UpdateDocumentRoute.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "protocol/Version.h"

namespace kampus::api {
namespace {

httplib::Response documentAnswer(int status, const std::string& body, const char* type) {
    httplib::Response res;
    res.status = status;
    res.set_content(body, type);
    // A new release must reach the clients at their next start.
    res.set_header("Cache-Control", "no-cache");
    return res;
}

}  // namespace

std::string readUpdateDocument(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the update document " + file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Decoding serves only as the check; the text goes out exactly as the operator wrote it.
    if (!record::decode<protocol::UpdateData>(text)) {
        throw std::runtime_error("the update document " + file +
                                 " is not a JSON object of text members RealGamePCVersion, RealGameAndroidVersion, "
                                 "AndroidLink, PcLink");
    }
    return text;
}

std::string builtInUpdateDocument() {
    return record::encode(protocol::UpdateData{protocol::kReleasedVersion, protocol::kReleasedVersion, "", ""});
}

void addUpdateDocumentRoute(Router& router, const std::string& file) {
    // The path is captured by value, since the handler runs after this function has returned.
    router.getPage(protocol::kUpdateDocument, [file](const PageRequest&) {
        if (file.empty()) return documentAnswer(200, builtInUpdateDocument(), "application/json");
        try {
            return documentAnswer(200, readUpdateDocument(file), "application/json");
        } catch (const std::exception& e) {
            // The exception text, which names the file, goes to the log only; the client gets a
            // fixed sentence.
            Log::Warn(std::string("update2.html: ") + e.what());
            return documentAnswer(503, "Informasi versi tidak tersedia.\n", "text/plain; charset=utf-8");
        }
    });
}

}  // namespace kampus::api
