#include "tests/support/ApiProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace kampus::test {

#ifndef KAMPUS_API_BINARY
#define KAMPUS_API_BINARY "kampus-api"
#endif

std::string apiBinary() { return KAMPUS_API_BINARY; }

namespace {

pid_t spawn(const std::vector<std::string>& args, int* outFd) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd) {
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    }
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (outFd) {
        ::close(pipeFds[1]);
        *outFd = pipeFds[0];
    }
    if (rc != 0) throw std::runtime_error("could not start " + args[0]);
    return pid;
}

}  // namespace

ApiProcess::ApiProcess(std::vector<std::string> extraArgs) : extraArgs_(std::move(extraArgs)) { start(); }

ApiProcess::~ApiProcess() { stop(); }

std::string ApiProcess::root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void ApiProcess::start() {
    port_ = freePort();
    std::vector<std::string> args{apiBinary(), "--port", std::to_string(port_), "--data", data_.str()};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    pid_ = spawn(args, &outFd_);
    // Wait for the line that says it listens: a blocking wait on the child's output, bounded.
    char buf[4096];
    for (int i = 0; i < 600; ++i) {
        pollfd p{outFd_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(outFd_, buf, sizeof buf);
        if (n <= 0) break;
        output_.append(buf, std::size_t(n));
        if (output_.find("listening") != std::string::npos) return;
    }
    stop();
    throw std::runtime_error("kampus-api did not start: " + output_);
}

void ApiProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (outFd_ >= 0) {
        ::close(outFd_);
        outFd_ = -1;
    }
}

void ApiProcess::restart() {
    stop();
    start();
}

int ApiProcess::runCommand(const std::vector<std::string>& args) const {
    std::vector<std::string> full{apiBinary()};
    full.insert(full.end(), args.begin(), args.end());
    full.insert(full.end(), {"--data", data_.str()});
    int fd = -1;
    const pid_t pid = spawn(full, &fd);
    char buf[1024];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kampus::test
