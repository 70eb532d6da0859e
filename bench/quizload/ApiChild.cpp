/*
 * Runs the servers of the quiz load as child processes and takes their printed output as the sign
 * that they are ready. The API child keeps its port and arguments for its whole life, so a restart
 * repeats the same command. The PostgreSQL cluster is started and stopped by a script, and its URL
 * is read from what the script prints.
 */
#include "bench/quizload/ApiChild.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bench/support/FreePort.h"
#include "bench/support/TempFolder.h"

namespace kampus::bench {

ApiChild::ApiChild(std::vector<std::string> storeArgs, std::vector<std::string> extraArgs)
    : port_(freeLoopbackPort(SOCK_STREAM)) {
    args_ = {KAMPUS_API_BINARY, "--port", std::to_string(port_)};
    args_.insert(args_.end(), storeArgs.begin(), storeArgs.end());
    args_.insert(args_.end(), extraArgs.begin(), extraArgs.end());
    start();
}

ApiChild::~ApiChild() = default;

void ApiChild::start() {
    // The assignment builds the new child before it destroys the old one, so a running server must
    // be killed first to free the port.
    process_ = std::make_unique<test::ChildProcess>(args_);
    if (!process_->waitFor("listening", 60)) {
        throw std::runtime_error("kampus-api did not start: " + process_->output());
    }
}

double ApiChild::crashAndRestart() {
    const auto killed = std::chrono::steady_clock::now();
    process_->kill();
    start();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - killed).count();
}

// Waits for a text the server is not expected to print, so reading goes on until the time is up.
void ApiChild::drainOutput(int seconds) { process_->waitFor("\n\x01", seconds); }

PgCluster::PgCluster() : dir_(makeTempFolder("kampus-quizload-pg")) {
    const std::string port = std::to_string(freeLoopbackPort(SOCK_STREAM));
    test::ChildProcess start({KAMPUS_SOURCE_DIR "/scripts/pg-cluster", "start", dir_, port});
    const int code = start.finish();
    const auto& said = start.output();
    const auto at = said.find("postgresql://");
    if (code != 0 || at == std::string::npos) throw std::runtime_error("PostgreSQL did not start: " + said);
    // Takes the URL up to the end of its line, or all the rest when no newline follows.
    url_ = said.substr(at, said.find('\n', at) - at);
}

PgCluster::~PgCluster() {
    test::runToEnd({KAMPUS_SOURCE_DIR "/scripts/pg-cluster", "stop", dir_});
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace kampus::bench
