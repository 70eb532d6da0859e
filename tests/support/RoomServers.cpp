/*
 * Finds room servers by the command lines in /proc and waits for one to exit. A process belongs to
 * an API when it has a value after -room and its -register value equals the API's root. Nothing is
 * remembered between calls, and a pid is checked together with its room code, since the system can
 * reuse the number.
 */
#include "tests/support/RoomServers.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace kampus::test {
namespace {

// The arguments of `pid`; empty for a zombie or a process that is gone.
std::vector<std::string> argumentsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::istringstream parts(raw);
    // Each argument ends in a zero byte, so "-room" and "AB12" come out as two entries with no
    // empty one after them.
    for (std::string arg; std::getline(parts, arg, '\0');) args.push_back(arg);
    return args;
}

// The value after `flag` in `args`, or empty.
std::string valueOf(const std::vector<std::string>& args, const std::string& flag) {
    // A flag that stands last has no value and counts as missing.
    const auto it = std::find(args.begin(), args.end(), flag);
    return it == args.end() || it + 1 == args.end() ? std::string() : *(it + 1);
}

}  // namespace

std::vector<RoomServer> roomServersOf(const std::string& apiRoot) {
    std::vector<RoomServer> servers;
    std::error_code error;
    // With the error code, a /proc that cannot be opened gives an empty list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        // Only all-digit names are processes; others, such as "self", are passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = pid_t(std::atoi(name.c_str()));
        const auto args = argumentsOf(pid);
        const std::string code = valueOf(args, "-room");
        if (!code.empty() && valueOf(args, "-register") == apiRoot) servers.push_back({pid, code});
    }
    return servers;
}

pid_t roomServerPid(const std::string& code, const std::string& apiRoot) {
    for (const auto& server : roomServersOf(apiRoot)) {
        if (server.code == code) return server.pid;
    }
    return 0;
}

bool servesRoom(pid_t pid, const std::string& code) {
    return pid > 0 && valueOf(argumentsOf(pid), "-room") == code;
}

bool waitForRoomServerExit(pid_t pid, const std::string& code, int seconds) {
    // A pidfd also works for a process that is not our child, which waitpid could not wait for.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return !servesRoom(pid, code);
    // Checked once the descriptor holds the process, so that the number cannot pass to another.
    bool exited = !servesRoom(pid, code);
    if (!exited) {
        pollfd p{fd, POLLIN, 0};
        // The descriptor turns readable when the process ends; 5 seconds become a time-out of 5000
        // ms. If poll reports nothing, the command line decides.
        exited = ::poll(&p, 1, seconds * 1000) > 0 || !servesRoom(pid, code);
    }
    ::close(fd);
    return exited;
}

}  // namespace kampus::test
