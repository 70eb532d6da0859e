/*
 * Binds the class room posts to RoomService in three groups. Creating, removing and reading one's
 * own room go through roomCaller, which takes the user from the login token. Finding a room takes
 * a code and password instead, and the room servers' reports under the second base path pass a
 * `secret` field along with their data.
 */
#include "api/http/RoomRoutes.h"

#include "api/http/BearerAuth.h"
#include "protocol/ClassRoom.h"

namespace kampus::api {
namespace {

// The caller of the lecturer's operations: the token's user; a room_creator naming anyone else is
// refused.
User roomCaller(const ApiRequest& r, AccountService& accounts) {
    const std::string token = actingToken(r, accounts, "login_token");
    // An empty token skips the lookup and ends in the same answer as an unknown one.
    const auto user = token.empty() ? std::nullopt : accounts.userForToken(token);
    // Thrown with status 200, so the client gets a failed answer to read rather than an HTTP
    // error.
    if (!user) throw HttpFailure(200, "Invalid or expired token, please log in again");
    const std::string& named = r.field("room_creator");
    // An empty room_creator is accepted, and the token alone decides. With a token of user "a",
    // the values "" and "a" pass and "b" is refused; the comparison is exact, including case.
    if (!named.empty() && named != user->username) {
        throw HttpFailure(200, "room_creator names another user than the login token");
    }
    return *user;
}

}  // namespace

void addRoomRoutes(Router& router, AccountService& accounts, RoomService& rooms) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kCreateClassRoomUrl, [&](const ApiRequest& r) {
        return Router::outcome(rooms.create(roomCaller(r, accounts)));
    });
    router.postForm(base + protocol::kDeleteClassRoomUrl, [&](const ApiRequest& r) {
        return Router::outcome(rooms.remove(roomCaller(r, accounts)));
    });
    router.postForm(base + protocol::kGetMyClassRoomInfoUrl, [&](const ApiRequest& r) {
        return Router::outcome(rooms.mine(roomCaller(r, accounts)));
    });
    router.postForm(base + protocol::kGetClassRoomInfoUrl, [&rooms](const ApiRequest& r) {
        return Router::outcome(rooms.find(r.field("room_meet_code"), r.field("room_meet_pw"), r.clientAddress()));
    });

    const std::string servers(kDirectoryBasePath);
    router.postForm(servers + protocol::kRegisterRoomServerUrl, [&rooms](const ApiRequest& r) {
        return Router::outcome(rooms.registerServer(r.field("room"), r.field("ip"), r.field("port"),
                                                    r.field("players"), r.field("secret")));
    });
    router.postForm(servers + protocol::kRoomAttendanceUrl, [&rooms](const ApiRequest& r) {
        return Router::outcome(rooms.attendance(r.field("room"), r.field("event"), r.field("user_id"),
                                                r.field("name"), r.field("secret")));
    });
}

}  // namespace kampus::api
