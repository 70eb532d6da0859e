// A real kampus-api on a free loopback port with its own data folder, started as a child process
// and stopped when the object goes. Tests of anything that talks HTTP run against it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

class ApiProcess {
public:
    // `extraArgs` are added to "--port P --data DIR".
    explicit ApiProcess(std::vector<std::string> extraArgs = {});
    ~ApiProcess();
    ApiProcess(const ApiProcess&) = delete;
    ApiProcess& operator=(const ApiProcess&) = delete;

    int port() const { return port_; }
    // The host root ("http://127.0.0.1:P/") and the API base (root + "play/api/").
    std::string root() const;
    std::string apiBase() const { return root() + "play/api/"; }
    const TempDir& data() const { return data_; }
    bool running() const { return process_ && process_->running(); }
    // Everything it printed so far.
    const std::string& output() const { return process_ ? process_->output() : empty_; }
    // Reads its output until `needle` appears: a bounded wait (at most `seconds`), false when the
    // time is up first.
    bool waitForOutput(const std::string& needle, int seconds);

    // Runs a kampus-api sub-command against the same data folder (e.g. {"user", "add", …}); exit code.
    int runCommand(const std::vector<std::string>& args) const;

    void stop();
    void restart();
    // Holds every answer until resume(): requests wait in the kernel's queues meanwhile.
    void pause();
    void resume();

private:
    void start();
    TempDir data_;
    std::vector<std::string> extraArgs_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    std::string empty_;
};

// The built kampus-api program.
std::string apiBinary();

}  // namespace kampus::test
