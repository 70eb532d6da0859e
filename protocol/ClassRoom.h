// Answer record of the class-room calls: a lecturer's private room and the server that runs it.
#pragma once

#include <string>

#include "platform/record/Record.h"

namespace kampus::protocol {

// `port` stays empty while the room's server is still starting.
struct ClassRoomInfo {
    std::string result, message, ip, room_creator, port, room_vc_token, room_meet_code, room_meet_pw;
};
KAMPUS_RECORD(ClassRoomInfo, result, message, ip, room_creator, port, room_vc_token, room_meet_code, room_meet_pw)

}  // namespace kampus::protocol
