#include "api/http/WebClientRoutes.h"

#include <algorithm>
#include <cctype>

#include "api/http/BucketRoutes.h"

namespace kampus::api {

std::string webClientContentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".ico") return "image/x-icon";
    return "application/octet-stream";  // kampus.data, the preloaded files
}

void addWebClientRoutes(Router& router, const Bucket& folder) {
    // A new build must reach the next visitor at once: every load asks again, and the validators
    // make an unchanged file a 304.
    static const FolderServing serving{webClientContentType, "no-cache"};
    router.getPage(std::string(kWebClientBasePath),
                   [&folder](const PageRequest& r) { return serveFolderFile(r, "index.html", folder, serving); });
    router.getUnder(std::string(kWebClientBasePath),
                    [&folder](const PageRequest& r) { return serveFolderFile(r, r.rest, folder, serving); });
}

}  // namespace kampus::api
