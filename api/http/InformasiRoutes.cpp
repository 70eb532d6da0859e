/*
 * Registers two form routes that answer with the full announcement list or its latest entries,
 * wrapped in the success status.
 */
#include "api/http/InformasiRoutes.h"

namespace kampus::api {

void addInformasiRoutes(Router& router, InformasiService& informasi, std::size_t latestCount) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetAllInformasiUrl, [&informasi](const ApiRequest&) {
        return Router::answer(protocol::InformasiListResponse{protocol::kSuccess, informasi.all()});
    });
    // The count is copied into the handler, while the service is held by reference and must
    // outlive it.
    router.postForm(base + protocol::kGetAllInformasiLimitUrl, [&informasi, latestCount](const ApiRequest&) {
        return Router::answer(protocol::InformasiListResponse{protocol::kSuccess, informasi.latest(latestCount)});
    });
}

}  // namespace kampus::api
