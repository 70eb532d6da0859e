/*
 * Update compares the server's connections with present_ and queues a join for each newly known
 * account, while the disconnect event queues the leave. Both end in queue_, from which sendNext
 * posts the front report. The sending_ flag keeps a second post from starting until the callbacks
 * clear it, and only they remove reports, so the front stays the one in flight.
 */
#include "net/RoomAttendance.h"

#include "net/CallerRole.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "player/PlayerStat.h"
#include "protocol/Accounts.h"

namespace kampus {

void RoomAttendance::Start() {
    auto* manager = gameObject().GetComponent<net::NetworkManager>();
    if (!manager) {
        Log::Error("RoomAttendance: no networking component on " + gameObject().name);
        return;
    }
    // The subscription is bound to this component's lifetime because the handler uses this.
    manager->server().onClientDisconnected.Subscribe([this](int connectionId) { left(connectionId); }, lifetime());
}

void RoomAttendance::Update() {
    if (auto* manager = gameObject().GetComponent<net::NetworkManager>()) noticeAccountHolders(manager->server());
    if (!sending_ && !queue_.empty() && engine().time().unscaledTime >= nextTry_) sendNext();
}

void RoomAttendance::noticeAccountHolders(const net::ServerManager& server) {
    for (int id : server.clientIds()) {
        if (present_.contains(id)) continue;
        const PlayerStat* stat = PlayerOfConnection(server, id);
        // The account becomes known when kampus-api answers the player's token lookup.
        if (!stat || stat->accountId().empty()) continue;
        const Attendee who{stat->accountId(), stat->_playerName.value()};
        // The name and id are copied now because the player object may be gone when the leave is
        // queued.
        present_[id] = who;
        queue_.push_back({"join", who});
    }
}

void RoomAttendance::left(int connectionId) {
    auto it = present_.find(connectionId);
    if (it == present_.end()) return;  // a guest, or gone before its account was known
    queue_.push_back({"leave", it->second});
    present_.erase(it);
}

void RoomAttendance::sendNext() {
    sending_ = true;
    // The reference stays valid while other reports are queued, since push_back on a deque does
    // not move its elements.
    Report& report = queue_.front();
    ++report.tries;
    const Form form{{"room", room},
                    {"event", report.event},
                    {"user_id", report.who.userId},
                    {"name", report.who.name},
                    {"secret", secret}};
    Api::Post<protocol::ServerResponds>(attendanceUrl, form)
        .Then(
            *this,
            [this](const protocol::ServerResponds& r) {
                // Either spelling of the success word counts as accepted.
                if (r.result != protocol::kSuccess && r.result != protocol::kSucces) return failed(r.message);
                sending_ = false;
                queue_.pop_front();
                ++delivered_;
            },
            [this](const HttpError& e) { failed(e.message); });
}

void RoomAttendance::failed(const std::string& why) {
    sending_ = false;
    const Report& report = queue_.front();
    // The try was counted before sending, so with attempts = 3 the first and second failures set a
    // pause and the third drops the report.
    if (report.tries < attempts) {
        nextTry_ = engine().time().unscaledTime + retryDelay;
        return;
    }
    Log::Error("the attendance of room " + room + " lost a " + report.event + " of " + report.who.name + " (user " +
               report.who.userId + ") after " + std::to_string(report.tries) + " tries: " + why);
    // Popped only after logging, because report refers to this element. The next report need not
    // wait out a new pause.
    queue_.pop_front();
    ++dropped_;
}

}  // namespace kampus
