#include "api/rooms/RoomLauncher.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

extern char** environ;

namespace kampus::api {
namespace {

constexpr std::string_view kSecretVariable = "KAMPUS_SERVER_SECRET=";

// This process's environment with `extra` ("NAME=value") in place of any variable of that name.
std::vector<char*> environmentWith(const std::string& extra) {
    std::vector<char*> env;
    const std::string_view name = std::string_view(extra).substr(0, extra.find('=') + 1);
    for (char** e = environ; *e; ++e) {
        if (extra.empty() || std::string_view(*e).substr(0, name.size()) != name) env.push_back(*e);
    }
    if (!extra.empty()) env.push_back(const_cast<char*>(extra.c_str()));
    env.push_back(nullptr);
    return env;
}

// Starts argv[0] (looked up on PATH when it has no slash) with stdin from /dev/null and `extraEnv`
// added to the environment; 0 on failure. The child starts clean of what kampus-api holds: no
// descriptor beyond the standard three (else a room server would keep the API's listening socket
// after the API ended) and no blocked signals with their default actions (the API blocks SIGTERM in
// its threads, and a child inheriting that mask could never be stopped with it).
pid_t spawn(const std::vector<std::string>& argv, const std::string& extraEnv = "") {
    if (argv.empty()) return 0;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    auto env = environmentWith(extraEnv);
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warn("could not start " + argv[0] + ": " + std::strerror(error));
        return 0;
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A socket of `type` bound to `port` on every address (0: a port the kernel picks); -1 when taken.
int boundSocket(int type, int port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(std::uint16_t(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int portOf(int fd) {
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
    return ntohs(addr.sin_port);
}

}  // namespace

std::vector<std::string> splitCommand(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : command) {
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> fillCommand(const std::vector<std::string>& words,
                                     const std::map<std::string, std::string>& values) {
    std::vector<std::string> out;
    for (const auto& word : words) {
        std::string filled;
        std::size_t at = 0;
        while (at < word.size()) {
            const auto open = word.find('{', at);
            const auto close = open == std::string::npos ? std::string::npos : word.find('}', open);
            if (close == std::string::npos) {
                filled.append(word, at, std::string::npos);
                break;
            }
            filled.append(word, at, open - at);
            const auto it = values.find(word.substr(open + 1, close - open - 1));
            if (it != values.end()) {
                filled += it->second;
                at = close + 1;
            } else {
                filled += '{';
                at = open + 1;
            }
        }
        out.push_back(std::move(filled));
    }
    return out;
}

int freeRoomServerPort() {
    // The kernel hands a bind to port 0 an odd port and keeps the even ones for outgoing connections,
    // which take them by the thousand on a busy machine. So the kernel picks the WebSocket port and
    // the pair starts one below it: a pair (odd P, even P+1) would see P+1 taken by some HTTP client
    // between this check and the server's own bind.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int tcp = boundSocket(SOCK_STREAM, 0);
        if (tcp < 0) return 0;
        const int webSocketPort = portOf(tcp);
        const int udp = webSocketPort > 1024 ? boundSocket(SOCK_DGRAM, webSocketPort - 1) : -1;
        ::close(tcp);
        if (udp >= 0) {
            ::close(udp);
            return webSocketPort - 1;
        }
    }
    return 0;
}

RoomLauncher::RoomLauncher(LaunchCommands commands, std::string serverSecret)
    : launchWords_(splitCommand(commands.launch)),
      stopWords_(splitCommand(commands.stop)),
      secretVariable_(serverSecret.empty() ? std::string() : std::string(kSecretVariable) + serverSecret) {}

RoomLauncher::~RoomLauncher() {
    std::vector<std::string> rooms;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [room, launched] : launched_) rooms.push_back(room);
    }
    for (const auto& room : rooms) stop(room);
    reap();
}

void RoomLauncher::setApiAddress(std::string address) {
    std::lock_guard lock(mutex_);
    apiAddress_ = std::move(address);
}

std::map<std::string, std::string> RoomLauncher::valuesFor(const std::string& room, int port) const {
    return {{"room", room}, {"port", std::to_string(port)}, {"api", apiAddress_}};
}

bool RoomLauncher::launch(const std::string& room, int port) {
    std::lock_guard lock(mutex_);
    const pid_t pid = spawn(fillCommand(launchWords_, valuesFor(room, port)), secretVariable_);
    if (pid == 0) return false;
    launched_[room] = {pid, port};
    Log::Info("class room " + room + ": server started on port " + std::to_string(port));
    return true;
}

void RoomLauncher::stop(const std::string& room) {
    std::vector<std::string> command;
    {
        std::lock_guard lock(mutex_);
        const auto it = launched_.find(room);
        const int port = it == launched_.end() ? 0 : it->second.port;
        if (it != launched_.end()) {
            if (const pid_t pid = it->second.pid) {
                if (stopWords_.empty()) ::kill(pid, SIGTERM);
                stopping_.push_back(pid);
            }
            launched_.erase(it);
        }
        if (!stopWords_.empty()) command = fillCommand(stopWords_, valuesFor(room, port));
    }
    // The stop command runs even for a room launched before a restart of kampus-api: it names the
    // room, not a process of ours.
    if (!command.empty()) {
        if (const pid_t pid = spawn(command)) waitFor(pid);
    }
    Log::Info("class room " + room + ": server stopped");
    reap();
}

void RoomLauncher::reap() {
    std::lock_guard lock(mutex_);
    std::erase_if(stopping_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    for (auto& [room, launched] : launched_) {
        if (launched.pid == 0 || ::waitpid(launched.pid, nullptr, WNOHANG) == 0) continue;
        Log::Warn("class room " + room + ": its server exited");
        launched.pid = 0;
    }
}

std::size_t RoomLauncher::runningCount() {
    std::lock_guard lock(mutex_);
    const auto running = std::count_if(launched_.begin(), launched_.end(), [](const auto& e) { return e.second.pid != 0; });
    return std::size_t(running) + stopping_.size();
}

pid_t RoomLauncher::processOf(const std::string& room) {
    std::lock_guard lock(mutex_);
    const auto it = launched_.find(room);
    return it == launched_.end() ? 0 : it->second.pid;
}

}  // namespace kampus::api
