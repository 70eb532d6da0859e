// The class-room servers kampus-api launched, seen from outside through /proc: which process
// serves a room and whether it is still there.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kampus::test {

struct RoomServer {
    pid_t pid = 0;
    std::string code;
};

// The running processes started with "-room CODE" and "-register API_ROOT": the room servers of
// that kampus-api.
std::vector<RoomServer> roomServersOf(const std::string& apiRoot);

// The one serving room `code`; 0 when there is none.
pid_t roomServerPid(const std::string& code, const std::string& apiRoot);

// Whether `pid` is still the server of room `code` and has not exited (a zombie has; a number
// reused by another program is not the server any more).
bool servesRoom(pid_t pid, const std::string& code);

// Waits until the server `pid` of room `code` has exited: a bounded wait (at most `seconds`) on the
// process's own descriptor, which works for processes that are not our children. True when it has.
bool waitForRoomServerExit(pid_t pid, const std::string& code, int seconds);

}  // namespace kampus::test
