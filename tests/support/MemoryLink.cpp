/*
 * Carries transport events between a server and its clients through queues in memory, timed by the
 * caller's clock. Each connection is one Link, shared by both ends, with a queue for each
 * direction. Sending, connecting and disconnecting post into the far end's queue, and that end's
 * poll hands out what is due by then. All transports of a network share one State with the clock,
 * the random numbers, the listeners and the tallies. Nothing is locked, so one thread must drive
 * both ends.
 */
#include "tests/support/MemoryLink.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kampus::test {

using net::Channel;
using net::TransportEvent;

namespace {

struct Packet {
    double at = 0;
    std::uint64_t seq = 0;  // order of sending, for ties and for counting overtakes
    bool unreliable = false;
    TransportEvent event;
};

// Packets on their way to one end of a connection.
struct Queue {
    std::vector<Packet> packets;
    double lastReliableAt = 0;  // reliable packets never overtake each other
    // Highest seq handed out so far; an unreliable packet below it has been overtaken.
    std::uint64_t newestUnreliableDelivered = 0;
};

// Owned jointly by the client and the server's list, so either end can let go while the other
// still reads its queue.
struct Link {
    std::uint32_t serverPeer = 0;
    Queue toServer, toClient;
    bool open = true;
};

}  // namespace

// One random generator serves both directions and all connections, so a seed repeats a run only if
// the packets are posted in the same order.
struct MemoryNetwork::State {
    std::function<double()> clock;
    std::mt19937 rng;
    // These point at the network object's public settings, so a change there applies to the next
    // packet posted; packets already queued keep their times.
    LinkConditions* toServer = nullptr;
    LinkConditions* toClient = nullptr;
    LinkConditions idle;  // what transports see once the network object is gone
    LinkTally tallyToServer, tallyToClient;
    // The pointers lead to the servers' own lists, so a server must take its entry out before it
    // goes; stop does this.
    std::map<std::uint16_t, std::vector<std::shared_ptr<Link>>*> listeners;  // a listening server's links
    std::uint32_t nextPeer = 1;
    std::uint64_t nextSeq = 1;

    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng); }

    // Fixes the delivery time when the packet is sent. Reliable events take only the delay and
    // stay out of the tally; the others may be lost, doubled or held back by jitter.
    void post(Queue& q, TransportEvent event, bool unreliable, const LinkConditions& c, LinkTally& tally) {
        const double now = clock();
        if (!unreliable) {
            // If the delay drops from 0.05 to 0.01, a packet sent at 1.00 is due at 1.05 and one
            // sent at 1.02 would be due at 1.03; the maximum holds it to 1.05, and seq then keeps
            // the order.
            q.lastReliableAt = std::max(now + c.delay, q.lastReliableAt);
            q.packets.push_back({q.lastReliableAt, nextSeq++, false, std::move(event)});
            return;
        }
        ++tally.sent;
        if (chance() < c.loss) {
            ++tally.lost;
            return;
        }
        // Both copies carry one seq but draw their own jitter, so they can arrive apart. A copy
        // straight after its twin is not tallied as overtaken; one that comes after a later packet
        // is.
        const std::uint64_t seq = nextSeq++;
        const int copies = chance() < c.duplicate ? 2 : 1;
        if (copies == 2) ++tally.duplicated;
        for (int i = 0; i < copies; ++i)
            q.packets.push_back({now + c.delay + chance() * c.jitter, seq, true, event});
    }

    void deliver(Queue& q, std::vector<TransportEvent>& out, LinkTally& tally) {
        const double now = clock();
        // Packets still on their way move to the front and the due ones to the back, where they
        // are cut off; a packet due exactly now is delivered.
        auto due = std::stable_partition(q.packets.begin(), q.packets.end(), [&](const Packet& p) { return p.at > now; });
        std::vector<Packet> ready(std::make_move_iterator(due), std::make_move_iterator(q.packets.end()));
        q.packets.erase(due, q.packets.end());
        // Jitter and changed delays mean that the queue is not in order of time, so the due
        // packets are sorted before they are handed out.
        std::stable_sort(ready.begin(), ready.end(),
                         [](const Packet& a, const Packet& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
        for (Packet& p : ready) {
            if (p.unreliable) {
                // If 5, 7 and 6 arrive in this order, 6 is below the newest, 7, and adds one; the
                // newest stays 7.
                if (p.seq < q.newestUnreliableDelivered) ++tally.reordered;
                q.newestUnreliableDelivered = std::max(q.newestUnreliableDelivered, p.seq);
            }
            out.push_back(std::move(p.event));
        }
    }
};

namespace {

// Copies the bytes, so the caller's data need only last for the call.
TransportEvent eventOf(TransportEvent::Kind kind, std::uint32_t peer, std::span<const std::uint8_t> data = {}) {
    TransportEvent e;
    e.kind = kind;
    e.peer = peer;
    e.data.assign(data.begin(), data.end());
    return e;
}

class MemoryServer : public net::ServerTransport {
public:
    explicit MemoryServer(std::shared_ptr<MemoryNetwork::State> state) : state_(std::move(state)) {}
    ~MemoryServer() override { stop(); }

    bool start(std::uint16_t port, int, int) override {
        port_ = port ? port : 1;
        if (state_->listeners.count(port_)) return false;
        state_->listeners[port_] = &links_;
        return true;
    }
    // Closing first queues a Disconnected event for each client, which can still poll it because
    // it holds the link too. Taking the entry out of listeners makes later connection attempts to
    // this port fail.
    void stop() override {
        if (!port_) return;
        for (auto& link : links_) closeLink(*link);
        links_.clear();
        state_->listeners.erase(port_);
        port_ = 0;
    }
    std::uint16_t port() const override { return port_; }
    void poll(std::vector<TransportEvent>& out) override {
        for (auto& link : links_) state_->deliver(link->toServer, out, state_->tallyToServer);
        // A closed link stays until its queue is empty, so a client's last data and its
        // Disconnected event still reach the server.
        std::erase_if(links_, [](const std::shared_ptr<Link>& l) { return !l->open && l->toServer.packets.empty(); });
    }
    void send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel channel) override {
        Link* link = find(peer);
        if (!link || !link->open) return;
        state_->post(link->toClient, eventOf(TransportEvent::Kind::Data, 0, data), channel == Channel::Unreliable,
                     *state_->toClient, state_->tallyToClient);
    }
    void disconnect(std::uint32_t peer) override {
        if (Link* link = find(peer)) closeLink(*link);
        // Dropping the link also drops what this peer had on its way, and the server gets no
        // Disconnected event for a peer it removed itself.
        std::erase_if(links_, [peer](const std::shared_ptr<Link>& l) { return l->serverPeer == peer; });
    }
    void waitIo(int) override {}

private:
    Link* find(std::uint32_t peer) {
        for (auto& l : links_)
            if (l->serverPeer == peer) return l.get();
        return nullptr;
    }
    void closeLink(Link& link) {
        // A second close does nothing, so the client is told once.
        if (!link.open) return;
        link.open = false;
        state_->post(link.toClient, eventOf(TransportEvent::Kind::Disconnected, 0), false, *state_->toClient,
                     state_->tallyToClient);
    }

    std::shared_ptr<MemoryNetwork::State> state_;
    std::vector<std::shared_ptr<Link>> links_;
    std::uint16_t port_ = 0;
};

class MemoryClient : public net::ClientTransport {
public:
    explicit MemoryClient(std::shared_ptr<MemoryNetwork::State> state) : state_(std::move(state)) {}
    ~MemoryClient() override { disconnect(); }

    // The result comes as an event from a later poll, Connected or Disconnected, and not from the
    // return value, which is true in both cases.
    bool connect(const std::string&, std::uint16_t port, double) override {
        link_ = std::make_shared<Link>();
        auto it = state_->listeners.find(port);
        if (it == state_->listeners.end()) {
            // Nobody listens: the attempt fails as a time-out would.
            link_->open = false;
            state_->post(link_->toClient, eventOf(TransportEvent::Kind::Disconnected, 0), false, *state_->toClient,
                         state_->tallyToClient);
            return true;
        }
        link_->serverPeer = state_->nextPeer++;
        it->second->push_back(link_);
        // Posted as reliable before any data, so no reliable packet on this link can overtake the
        // Connected event.
        state_->post(link_->toServer, eventOf(TransportEvent::Kind::Connected, link_->serverPeer), false,
                     *state_->toServer, state_->tallyToServer);
        state_->post(link_->toClient, eventOf(TransportEvent::Kind::Connected, 0), false, *state_->toClient,
                     state_->tallyToClient);
        return true;
    }
    void disconnect() override {
        if (!link_) return;
        // If the server has closed the link already, it is not told again.
        if (link_->open) {
            link_->open = false;
            state_->post(link_->toServer, eventOf(TransportEvent::Kind::Disconnected, link_->serverPeer), false,
                         *state_->toServer, state_->tallyToServer);
        }
        // Events still on their way to this client are lost with the link: poll finds nothing
        // after this.
        link_.reset();
    }
    void poll(std::vector<TransportEvent>& out) override {
        if (link_) state_->deliver(link_->toClient, out, state_->tallyToClient);
    }
    void send(std::span<const std::uint8_t> data, Channel channel) override {
        if (!link_ || !link_->open) return;
        state_->post(link_->toServer, eventOf(TransportEvent::Kind::Data, link_->serverPeer, data),
                     channel == Channel::Unreliable, *state_->toServer, state_->tallyToServer);
    }
    void waitIo(int) override {}

private:
    std::shared_ptr<MemoryNetwork::State> state_;
    std::shared_ptr<Link> link_;
};

}  // namespace

MemoryNetwork::MemoryNetwork(std::function<double()> clock, unsigned seed) : state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
    state_->rng.seed(seed);
    state_->toServer = &toServer;
    state_->toClient = &toClient;
}

MemoryNetwork::~MemoryNetwork() {
    // Transports may outlive the network object in a test's teardown order; they keep the state.
    state_->toServer = state_->toClient = &state_->idle;
}

const LinkTally& MemoryNetwork::tallyToServer() const { return state_->tallyToServer; }
const LinkTally& MemoryNetwork::tallyToClient() const { return state_->tallyToClient; }

std::unique_ptr<net::ServerTransport> MemoryNetwork::makeServer() { return std::make_unique<MemoryServer>(state_); }
std::unique_ptr<net::ClientTransport> MemoryNetwork::makeClient() { return std::make_unique<MemoryClient>(state_); }

}  // namespace kampus::test
