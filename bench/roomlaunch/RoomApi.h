// kampus-api as its own process over a fresh data folder, launching real room servers: the
// servers' secret in its environment (drawn for the run), lecturer accounts made with its own
// `user add` command, and each lecturer's room calls over HTTP.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "protocol/ClassRoom.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RoomCalls.h"

namespace kampus::bench {

using Lecturer = test::RoomLecturer;

class RoomApi {
public:
    // Makes `lecturers` lecturer accounts, starts kampus-api and logs each one in; throws when any
    // of it fails.
    explicit RoomApi(int lecturers);
    ~RoomApi();  // stops kampus-api (which stops the rooms still up) and removes the folder
    RoomApi(const RoomApi&) = delete;
    RoomApi& operator=(const RoomApi&) = delete;

    // The host root the room servers register with ("http://127.0.0.1:P/").
    std::string root() const;
    const std::vector<Lecturer>& lecturers() const { return lecturers_; }

    // The lecturer's room calls (see test::roomCall).
    bool create(const Lecturer& who) const;
    bool remove(const Lecturer& who) const;
    protocol::ClassRoomInfo mine(const Lecturer& who) const;

    // Stops kampus-api now (SIGTERM); what it does to the rooms still up is then done.
    void stop();
    // What kampus-api and the room servers printed; read it once stopped.
    std::string output() const { return process_ ? process_->output() : said_; }

private:
    std::string dir_;
    int port_ = 0;
    std::vector<Lecturer> lecturers_;
    std::unique_ptr<test::ChildProcess> process_;
    std::string said_;  // its output, kept once it is stopped
    // Reads what kampus-api and the room servers (which share its output) print, so that the pipe
    // never fills and blocks them.
    std::thread drain_;
    std::atomic<bool> draining_{false};
};

}  // namespace kampus::bench
