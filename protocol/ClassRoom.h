// Class rooms: a lecturer's private "RuangKelas" scene, served by a server kampus-api launches for
// it. The records the client, kampus-api and the room's server share.
#pragma once

#include <string>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Default file names of the four room operations under play/api/ (the client reads the names from
// its settings: create_class_room_url and the three after it). Forms: room_creator, login_token
// (the caller is the bearer token's user; room_creator must name that user); the lookup:
// room_meet_code, room_meet_pw. Create and delete answer ServerResponds, the two others ClassRoomInfo.
inline constexpr const char* kCreateClassRoomUrl = "createruangkelas.php";
inline constexpr const char* kDeleteClassRoomUrl = "deleteruangkelas.php";
inline constexpr const char* kGetMyClassRoomInfoUrl = "getmyruangkelasinfo.php";
inline constexpr const char* kGetClassRoomInfoUrl = "getruangkelasinfo.php";

// The whiteboard's material: multipart under play/api/, file part "file" (a PDF), the lecturer's
// bearer token -> ServerResponds whose message is the stored file name, downloadable below the
// uploads base address (uploads/materi/ on the API host).
inline constexpr const char* kUploadMateriUrl = "uploadmateri.php";

// The room's own server, under play/apimerapin/ with the servers' shared secret (as registerserver):
// - registerroomserver.php: room (meeting code), ip, port, players (how many are connected),
//   secret. Sent once the server accepts connections and then as its heartbeat (well within
//   kServerHeartbeatTimeoutSeconds); the room's `port` is empty until the first one arrives.
// - roomattendance.php: room, event ("join" or "leave"), user_id, name, secret. Account holders only
//   (guests are not reported); the time is kampus-api's.
inline constexpr const char* kRegisterRoomServerUrl = "registerroomserver.php";
inline constexpr const char* kRoomAttendanceUrl = "roomattendance.php";

// `port` stays empty while the room's server is still starting.
struct ClassRoomInfo {
    std::string result, message, ip, room_creator, port, room_vc_token, room_meet_code, room_meet_pw;
};
KAMPUS_RECORD(ClassRoomInfo, result, message, ip, room_creator, port, room_vc_token, room_meet_code, room_meet_pw)

}  // namespace kampus::protocol
