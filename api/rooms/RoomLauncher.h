// Starting and stopping the game servers of class rooms. The commands are templates the operator
// sets: split into arguments once, then {port}, {room} and {api} are put into each argument, so a
// value never becomes two arguments and no shell ever reads one.
#pragma once

#include <sys/types.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kampus::api {

// Splits a command template at blanks; single or double quotes keep blanks inside one argument
// (and are dropped). Placeholders are not touched here.
std::vector<std::string> splitCommand(std::string_view command);

// Each argument of `words` with every "{name}" of `values` replaced by its value; unknown braces
// stay as they are.
std::vector<std::string> fillCommand(const std::vector<std::string>& words,
                                     const std::map<std::string, std::string>& values);

// A port P for a room's server, which listens on UDP P and on TCP P+1 (its WebSocket): both free
// right now, or 0 when none could be had.
int freeRoomServerPort();

struct LaunchCommands {
    std::string launch;  // starts a room's server; {port} {room} {api}
    std::string stop;    // stops one ({port} {room} {api}); empty: SIGTERM to the launched process
};

class RoomLauncher {
public:
    // The launched servers get `serverSecret` as KAMPUS_SERVER_SECRET in their environment (never
    // on a command line, where any local user could read it), so they can register.
    RoomLauncher(LaunchCommands commands, std::string serverSecret);
    ~RoomLauncher();
    RoomLauncher(const RoomLauncher&) = delete;
    RoomLauncher& operator=(const RoomLauncher&) = delete;

    // The address room servers register with ({api}); set once the API listens.
    void setApiAddress(std::string address);

    // Starts the server of `room` on `port`; false when the command could not be started.
    bool launch(const std::string& room, int port);
    // Stops the server of `room`: runs the stop command and waits for it, or sends SIGTERM to the
    // launched process. The process is collected once it has exited (see reap).
    void stop(const std::string& room);
    // Collects launched processes that have exited, so none stays behind as a zombie.
    void reap();

    // Launched processes not yet collected.
    std::size_t runningCount();
    // The process serving `room`; 0 when none is running.
    pid_t processOf(const std::string& room);

private:
    struct Launched {
        pid_t pid = 0;  // 0 once the process has exited and was collected
        int port = 0;
    };
    std::map<std::string, std::string> valuesFor(const std::string& room, int port) const;

    const std::vector<std::string> launchWords_, stopWords_;
    const std::string secretVariable_;  // "KAMPUS_SERVER_SECRET=..." or empty
    std::mutex mutex_;
    std::string apiAddress_;
    std::map<std::string, Launched> launched_;  // by room code, until the room is stopped
    std::vector<pid_t> stopping_;               // stopped, not yet collected
};

}  // namespace kampus::api
