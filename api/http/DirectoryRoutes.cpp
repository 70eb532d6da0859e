#include "api/http/DirectoryRoutes.h"

namespace kampus::api {

void addDirectoryRoutes(Router& router, ServerDirectory& directory) {
    const std::string base(kDirectoryBasePath);

    router.postForm(base + protocol::kGetServerAddrUrl, [&directory](const ApiRequest& r) {
        return Router::outcome(directory.list(r.field("scene")));
    });
    router.postForm(base + protocol::kRegisterServerUrl, [&directory](const ApiRequest& r) {
        return Router::outcome(directory.announce(r.field("scene"), r.field("ip"), r.field("port"), r.field("secret")));
    });
    // Class rooms are not served yet: every lookup finds none.
    router.postForm(base + protocol::kGetClassRoomAddrUrl, [](const ApiRequest&) {
        return Router::failedAnswer("Class room not found");
    });
}

}  // namespace kampus::api
