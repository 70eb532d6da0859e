/*
 * Starts xdg-open for addresses that pass the web address check and keeps the started processes in
 * an engine service until they exit. OpenURL spawns the opener and hands its pid to the current
 * engine's OpenerProcesses; pollFrame then reaps without blocking, while waitIo blocks on the
 * pidfds for a limited time. The Android launch request only writes a log line here.
 */
#include "platform/media/Browser.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

extern char** environ;

namespace kampus {
namespace {

// Openers started by one engine. They are reaped between frames so that none lingers as a zombie;
// a pidfd per child lets tests wait for one to exit without sleeping.
class OpenerProcesses : public EngineService {
public:
    explicit OpenerProcesses(Engine&) {}
    // Openers still running are neither killed nor waited for; only their descriptors are closed.
    ~OpenerProcesses() override {
        reap();
        for (auto& c : children_)
            if (c.pidfd >= 0) ::close(c.pidfd);
    }

    // When pidfd_open fails the entry holds -1: waitIo cannot wait on it, but reap() still
    // collects the child by its pid.
    void add(pid_t pid) { children_.push_back({pid, int(::syscall(SYS_pidfd_open, pid, 0))}); }
    std::size_t running() const { return children_.size(); }

    void pollFrame() override { reap(); }
    void waitIo(int ms) override {
        std::vector<pollfd> fds;
        for (auto& c : children_)
            if (c.pidfd >= 0) fds.push_back({c.pidfd, POLLIN, 0});
        if (fds.empty()) return;
        ::poll(fds.data(), fds.size(), ms);
        reap();
    }

private:
    struct Child {
        pid_t pid;
        int pidfd;
    };
    void reap() {
        std::erase_if(children_, [](const Child& c) {
            int status = 0;
            // 0 means the child still runs. Its pid, or -1 when it can no longer be waited for,
            // drops the entry, so no dead pid stays in the list.
            if (::waitpid(c.pid, &status, WNOHANG) == 0) return false;
            if (c.pidfd >= 0) ::close(c.pidfd);
            return true;
        });
    }
    std::vector<Child> children_;
};

}  // namespace

bool Browser::OpenURL(const std::string& address) {
    if (!isWebAddress(address)) {
        Log::Warn("Not opening \"" + printableAddress(address) + "\": only http and https addresses are opened");
        return false;
    }
    // Checked before spawning, because without an engine nothing would reap the child.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Warn("Not opening an address: no engine is running");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser gets no terminal input and none of our sockets or files.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno, so rc is what
    // strerror gets.
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warn(std::string("Could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    engine->service<OpenerProcesses>().add(pid);
    return true;
}

std::size_t Browser::openersRunning(Engine& engine) { return engine.service<OpenerProcesses>().running(); }

std::string Browser::LaunchAndroidApp(const std::string& packageName) {
    Log::Info("Starting other apps needs the Android build; not launching " + printableAddress(packageName));
    return {};
}

}  // namespace kampus
