// A program the test starts as a child process and whose output (stdout and stderr) it reads;
// stopped with SIGTERM when the object goes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kampus::test {

class ChildProcess {
public:
    // `env` entries ("NAME=value") replace or add to the test's own environment.
    explicit ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads its output until `needle` appears: a bounded wait on the pipe (at most `seconds`),
    // false when it ends or the time is up first.
    bool waitFor(const std::string& needle, int seconds);
    // Waits for it to end, reading what it prints; its exit code (-1 when killed by a signal).
    int finish();
    // Freezes it (SIGSTOP) and lets it go on (SIGCONT): a server that holds its answers for as long
    // as a test needs, whatever the machine's speed.
    void pause();
    void resume();
    // Ends it now (SIGTERM) and reaps it.
    void stop();
    // Ends it as a crash would (SIGKILL: no clean-up of its own) and reaps it.
    void kill();
    bool running() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// Runs a program to its end; its exit code.
int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace kampus::test
