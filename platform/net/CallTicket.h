// A place among one client's server calls whose work goes on after the handler returns (an API
// lookup, say). The handler takes one with NetworkBehaviour::TakeCallTicket and keeps it (copies
// share the one place) in its continuation until the work ends. A client already holding its
// server's limit of places gets an empty ticket: the handler refuses the call, and the refusal
// weighs on the client's message rate, so a client that keeps asking is disconnected.
#pragma once

#include <memory>

namespace kampus::net {

class CallTicket {
public:
    CallTicket() = default;
    // False when the caller has too many calls in flight: do not start the work.
    explicit operator bool() const { return place_ != nullptr; }

private:
    friend class ServerSession;
    explicit CallTicket(std::shared_ptr<void> place) : place_(std::move(place)) {}
    std::shared_ptr<void> place_;
};

}  // namespace kampus::net
