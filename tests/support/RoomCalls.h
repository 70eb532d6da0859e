// A lecturer's class-room calls against a kampus-api on a loopback port, each on a connection of
// its own (so that threads may call at once), for the programs that launch real room servers.
#pragma once

#include <string>

#include "protocol/ClassRoom.h"

namespace kampus::test {

struct RoomLecturer {
    std::string username, token;
};

// Logs the account in (token.php); its token, or empty when refused.
std::string logInToken(int port, const std::string& email, const std::string& password);

// One of the room endpoints (protocol::kCreateClassRoomUrl …) for `who`; `result` is "failed" when
// nothing readable came back.
protocol::ClassRoomInfo roomCall(int port, const char* endpoint, const RoomLecturer& who);

}  // namespace kampus::test
