// An in-memory network for the networking layer's tests: server and client transports that pass
// packets through queues on a stepped clock (no sockets, no real time), with a chosen delay,
// jitter (which reorders), loss and duplication on the unreliable channel. The reliable channel
// only delays: it keeps order and loses nothing, as ENet's does.
//
//   MemoryNetwork link([&] { return now; });   // seconds the test advances with its engines
//   link.toServer = link.toClient = {.delay = 0.05, .jitter = 0.03, .loss = 0.2, .duplicate = 0.1};
//   serverManager.transportFactory = [&] { return link.makeServer(); };
//   clientManager.transportFactory = [&] { return link.makeClient(); };
//
// MemoryWorld (MemoryWorld.h) sets up a server and clients this way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "platform/net/Transport.h"

namespace kampus::test {

struct LinkConditions {
    double delay = 0;      // seconds every packet takes
    double jitter = 0;     // up to this many seconds more, drawn per unreliable packet
    double loss = 0;       // chance an unreliable packet is lost
    double duplicate = 0;  // chance an unreliable packet arrives twice
};

// What the link did to the unreliable packets of one direction.
struct LinkTally {
    int sent = 0;
    int lost = 0;
    int duplicated = 0;
    int reordered = 0;  // delivered before a packet sent earlier
};

class MemoryNetwork {
public:
    // `clock` gives the seconds packets are timed by (an engine's clock that the test steps).
    explicit MemoryNetwork(std::function<double()> clock, unsigned seed = 1);
    ~MemoryNetwork();

    LinkConditions toServer, toClient;
    // Unreliable packets of all connections, per direction.
    const LinkTally& tallyToServer() const;
    const LinkTally& tallyToClient() const;

    std::unique_ptr<net::ServerTransport> makeServer();
    std::unique_ptr<net::ClientTransport> makeClient();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace kampus::test
