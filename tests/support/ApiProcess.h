// A real kampus-api on a free loopback port with its own data folder, started as a child process
// and stopped when the object goes. Tests of anything that talks HTTP run against it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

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
    bool running() const { return pid_ > 0; }
    // Everything it printed so far.
    const std::string& output() const { return output_; }

    // Runs a kampus-api sub-command against the same data folder (e.g. {"user", "add", …}); exit code.
    int runCommand(const std::vector<std::string>& args) const;

    void stop();
    void restart();

private:
    void start();
    TempDir data_;
    std::vector<std::string> extraArgs_;
    int port_ = 0;
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::string output_;
};

// The built kampus-api program.
std::string apiBinary();

}  // namespace kampus::test
