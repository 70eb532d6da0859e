// kampus-api as a separate process on a fixed loopback port, so that it can be killed as a crash
// would and started again on the same data while clients keep their address; and a throw-away
// PostgreSQL cluster (scripts/pg-cluster) for the runs on PostgreSQL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace kampus::bench {

class ApiChild {
public:
    // `storeArgs`: "--data DIR" and, for PostgreSQL, "--db URL"; `extraArgs` are added after.
    ApiChild(std::vector<std::string> storeArgs, std::vector<std::string> extraArgs);
    ~ApiChild();

    int port() const { return port_; }
    // SIGKILL, then the same command again; the milliseconds until it listened again.
    double crashAndRestart();
    // Reads what it printed so far, so that its output pipe never fills and blocks it (waits at
    // most `seconds`).
    void drainOutput(int seconds);

private:
    void start();
    std::vector<std::string> args_;
    int port_ = 0;
    std::unique_ptr<test::ChildProcess> process_;
};

class PgCluster {
public:
    PgCluster();  // starts it in a temporary folder on a free port; throws when it cannot
    ~PgCluster(); // stops it and removes the folder
    const std::string& url() const { return url_; }

private:
    std::string dir_, url_;
};

}  // namespace kampus::bench
