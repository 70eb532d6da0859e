// Class rooms: a lecturer's own "RuangKelas" world with a server kampus-api launches for it. A room
// lives from its creation until its lecturer deletes it, its server falls silent, or nobody has been
// inside it for the idle time; each lifetime is a session whose attendance stays readable afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/store/Store.h"
#include "protocol/Accounts.h"
#include "protocol/ClassRoom.h"
#include "protocol/Directory.h"

namespace kampus::api {

class LoginRateLimiter;
class RoomLauncher;

struct RoomTimes {
    std::chrono::seconds idle{30 * 60};   // a room nobody has been in this long ends
    std::chrono::seconds startup{6 * 60};  // a launched server that has not registered by then is gone
};

// Meeting codes and passwords: this many characters of an alphabet without look-alikes (no 0/O, 1/I/L).
inline constexpr std::size_t kRoomCodeLength = 8;
inline constexpr std::string_view kRoomCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// A random code of kRoomCodeLength characters of kRoomCodeAlphabet, drawn with libsodium.
std::string drawRoomCode();

struct AttendanceRow {
    std::int64_t userId = 0;
    std::string name;
    std::int64_t joinedAt = 0;
    std::optional<std::int64_t> leftAt;
};

struct RoomSession {
    std::int64_t id = 0;
    std::string code;
    std::int64_t startedAt = 0;
    std::optional<std::int64_t> endedAt;
    std::vector<AttendanceRow> attendance;  // in the order they joined
};

class RoomService {
public:
    RoomService(Store& store, const Clock& clock, LoginRateLimiter& limiter, RoomLauncher& launcher,
                std::string serverSecret, RoomTimes times);

    protocol::ServerResponds create(const User& lecturer);
    protocol::ServerResponds remove(const User& lecturer);
    protocol::ClassRoomInfo mine(const User& lecturer);
    // The room with this code and password, for anybody who knows both (the join page and the room
    // scene's server lookup, whose client reads `ip` and `port`); wrong guesses from one address
    // count toward the login lock-out.
    protocol::ClassRoomInfo find(std::string_view code, std::string_view password, std::string_view address);

    // From the room's server (with the shared secret): its address and how many are inside.
    protocol::ServerResponds registerServer(std::string_view code, std::string_view ip, std::string_view port,
                                            std::string_view players, std::string_view secret);
    // From the room's server: an account holder came in ("join") or went ("leave").
    protocol::ServerResponds attendance(std::string_view code, std::string_view event, std::string_view userId,
                                        std::string_view name, std::string_view secret);

    // The lecturer's sessions, newest first, with their attendance.
    std::vector<RoomSession> sessionsOf(std::int64_t lecturerId);
    std::optional<RoomSession> session(std::int64_t lecturerId, std::int64_t sessionId);

    // Ends rooms whose server fell silent or that stood empty for the idle time, and collects exited
    // server processes. Every room operation and every room server's heartbeat runs it first.
    void sweep();

private:
    struct Room;
    // The room of the row that `where` ("creator_id" or "meet_code") picks with `value`.
    std::optional<Room> roomWhere(const char* where, const SqlValue& value);
    std::optional<Room> checkedRoom(std::string_view code, std::string_view password, std::string_view address,
                                    std::string& refusal);
    // Takes the room away and closes its session; true for the caller that did (the others found it gone).
    bool forget(const Room& room);
    void end(const Room& room, const char* why);
    void sweepLocked();
    protocol::ClassRoomInfo infoOf(const Room& room);
    std::vector<AttendanceRow> attendanceOf(std::int64_t sessionId);

    Store& store_;
    const Clock& clock_;
    LoginRateLimiter& limiter_;
    RoomLauncher& launcher_;
    const std::string secret_;
    const RoomTimes times_;
    std::mutex mutex_;  // rooms begin and end one at a time
};

}  // namespace kampus::api
