/*
 * Maps the directory endpoints to their services: listing and announcing servers go to
 * ServerDirectory, finding a class room's server to RoomService. None of these handlers reads a
 * login token, and both services must outlive the router.
 */
#include "api/http/DirectoryRoutes.h"

namespace kampus::api {

void addDirectoryRoutes(Router& router, ServerDirectory& directory, RoomService& rooms) {
    const std::string base(kDirectoryBasePath);

    router.postForm(base + protocol::kGetServerAddrUrl, [&directory](const ApiRequest& r) {
        return Router::outcome(directory.list(r.field("scene")));
    });
    router.postForm(base + protocol::kRegisterServerUrl, [&directory](const ApiRequest& r) {
        return Router::outcome(directory.announce(r.field("scene"), r.field("ip"), r.field("port"), r.field("secret")));
    });
    router.postForm(base + protocol::kGetClassRoomAddrUrl, [&rooms](const ApiRequest& r) {
        return Router::outcome(rooms.find(r.field("room_meet_code"), r.field("room_meet_pw"), r.clientAddress()));
    });
}

}  // namespace kampus::api
