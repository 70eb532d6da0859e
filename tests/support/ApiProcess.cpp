/*
 * Starts, stops and restarts the server program for tests and runs its sub-commands on the same
 * data folder. The constructor returns only once the server reports that it listens, and throws if
 * it does not. Calls that need the child do nothing, or return false, while it is stopped.
 */
#include "tests/support/ApiProcess.h"

#include <stdexcept>

namespace kampus::test {

#ifndef KAMPUS_API_BINARY
#define KAMPUS_API_BINARY "kampus-api"
#endif

std::string apiBinary() { return KAMPUS_API_BINARY; }

ApiProcess::ApiProcess(std::vector<std::string> extraArgs) : extraArgs_(std::move(extraArgs)) { start(); }

ApiProcess::~ApiProcess() { stop(); }

std::string ApiProcess::root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void ApiProcess::start() {
    std::string said;
    // The free port can be taken by another test program before the child binds it: try another.
    for (int tries = 0; tries < 3; ++tries) {
        port_ = freePort();
        std::vector<std::string> args{apiBinary(), "--port", std::to_string(port_), "--data", data_.str()};
        args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
        process_ = std::make_unique<ChildProcess>(args);
        // It says when it listens; a bounded wait on its output.
        if (process_->waitFor("listening", 60)) return;
        // Copied before stop() destroys the process and its output with it, since both the retry
        // check and the exception need the text.
        said = process_->output();
        stop();
        // Only a port that could not be bound is worth another try; any other failure ends the
        // loop at once.
        if (said.find("cannot listen") == std::string::npos) break;
    }
    throw std::runtime_error("kampus-api did not start: " + said);
}

void ApiProcess::stop() { process_.reset(); }

bool ApiProcess::waitForOutput(const std::string& needle, int seconds) {
    return process_ && process_->waitFor(needle, seconds);
}

void ApiProcess::pause() {
    if (process_) process_->pause();
}

void ApiProcess::resume() {
    if (process_) process_->resume();
}

// The data folder stays, but start() picks a new port, so a root() taken earlier is out of date.
void ApiProcess::restart() {
    stop();
    start();
}

int ApiProcess::runCommand(const std::vector<std::string>& args) const {
    std::vector<std::string> full{apiBinary()};
    full.insert(full.end(), args.begin(), args.end());
    full.insert(full.end(), {"--data", data_.str()});
    return runToEnd(full);
}

}  // namespace kampus::test
