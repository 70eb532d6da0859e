// Tells kampus-api who attends a class room: a "join" once the server knows that a connection's
// player is an account holder (its login token named the account), a "leave" when that connection
// ends. Guests are not reported. Reports go out one at a time and in order, so a leave never
// overtakes its join; the frame never waits for them. A report that fails is tried again after a
// pause, a few times, then logged and dropped.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace kampus {

namespace net {
class ServerManager;
}

class RoomAttendance : public Component {
public:
    std::string attendanceUrl;  // directory base + "roomattendance.php"
    std::string room;           // meeting code
    std::string secret;         // shared with kampus-api; never logged
    int attempts = 3;           // tries of one report before it is dropped
    double retryDelay = 2.0;    // unscaled seconds between the tries

    // Reports kampus-api accepted, and reports dropped after their last try.
    int delivered() const { return delivered_; }
    int dropped() const { return dropped_; }
    // Reports not yet accepted or dropped (the one in flight included).
    std::size_t pending() const { return queue_.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    struct Attendee {
        std::string userId, name;
    };
    struct Report {
        std::string event;  // "join" or "leave"
        Attendee who;
        int tries = 0;
    };

    void noticeAccountHolders(const net::ServerManager& server);
    void left(int connectionId);
    void sendNext();
    void failed(const std::string& why);

    std::map<int, Attendee> present_;  // connections reported as joined, by connection id
    std::deque<Report> queue_;
    bool sending_ = false;
    double nextTry_ = 0;  // unscaled time before which the front report waits
    int delivered_ = 0;
    int dropped_ = 0;
};

}  // namespace kampus
