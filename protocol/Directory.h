// Server directory: where the game servers of a scene can be reached. The client asks for a scene's
// list; game servers announce themselves (and keep announcing, as a heartbeat) with a shared secret.
#pragma once

#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Endpoints, relative to the server-directory base address (host root + "play/apimerapin/").
inline constexpr const char* kGetServerAddrUrl = "getserveraddr.php";        // form: scene
inline constexpr const char* kGetClassRoomAddrUrl = "getruangkelasaddres.php";  // form: room_meet_code, room_meet_pw
inline constexpr const char* kRegisterServerUrl = "registerserver.php";      // form: scene, ip, port, secret

// A server that stops announcing itself for this long leaves the list; announce well within it.
inline constexpr int kServerHeartbeatTimeoutSeconds = 15;

// One server instance: host name or IP address, and its port as decimal text.
struct AddressList {
    std::string ip, port;
};
KAMPUS_RECORD(AddressList, ip, port)

// The servers of one scene, in the order the client tries them.
struct ServerListInfo {
    std::string result, message;
    std::vector<AddressList> address_list;
};
KAMPUS_RECORD(ServerListInfo, result, message, address_list)

}  // namespace kampus::protocol
