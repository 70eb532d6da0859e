/*
 * Starts a program with posix_spawn, its stdout and stderr joined in one pipe, and gathers what it
 * prints in output_. waitFor and finish read the same pipe and append to the same text, so a
 * needle that arrived during an earlier call is still found. A pid_ above zero stands for a child
 * not yet reaped; finish, stop and kill reap it and set -1, after which the signalling methods do
 * nothing.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

extern char** environ;

namespace kampus::test {
namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env(overrides);
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // The name keeps its '=', so an override "PATH=/x" replaces "PATH=/bin" but leaves
        // "PATHEXT=a" alone.
        const std::string name = v.substr(0, v.find('=') + 1);
        bool replaced = false;
        for (const auto& o : overrides) replaced = replaced || o.rfind(name, 0) == 0;
        if (!replaced) env.push_back(v);
    }
    return env;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = mergedEnvironment(env);
    std::vector<char*> envp;
    // These pointers lead into envStrings, which must stay unchanged until the spawn.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    // Close-on-exec leaves the child only its copies on 1 and 2, since dup2 clears the flag.
    // Together with closing our own write end below, that lets reads see the end of the output.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("could not start " + args.at(0));
    }
}

// The source is left with -1 twice, so its destructor neither signals the child nor closes the
// pipe.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), out_(std::exchange(other.out_, -1)), output_(std::move(other.output_)) {}

ChildProcess::~ChildProcess() {
    stop();
    if (out_ >= 0) ::close(out_);
}

bool ChildProcess::waitFor(const std::string& needle, int seconds) {
    char buf[4096];
    for (int round = 0; round < seconds * 10; ++round) {
        if (output_.find(needle) != std::string::npos) return true;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) break;
        output_.append(buf, std::size_t(n));
    }
    return output_.find(needle) != std::string::npos;
}

int ChildProcess::finish() {
    char buf[4096];
    // Drain first, reap after: a child blocked on a full pipe would never exit, and waitpid would
    // hang.
    for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;) output_.append(buf, std::size_t(n));
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::pause() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void ChildProcess::resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

void ChildProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);  // a paused child takes the SIGTERM only once it runs again
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void ChildProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    ChildProcess child(args, env);
    return child.finish();
}

}  // namespace kampus::test
