// What a running server sends (to one client, to all, in batches) and what it answers about itself.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ObjectState.h"
#include "platform/net/ServerSession.h"
#include "platform/net/SessionAccess.h"

namespace kampus::net {

// --- sending ---------------------------------------------------------------------------------------

void ServerSession::send(Connection& c, std::span<const std::uint8_t> bytes, Channel channel) {
    // Nothing reaches the transport here: the bytes are copied into the connection's queue for
    // that channel, so the caller may reuse its buffer at once, and flush() sends them later. An
    // empty message is dropped instead of being queued.
    if (bytes.empty()) return;
    (channel == Channel::Unreliable ? c.unreliable : c.reliable).emplace_back(bytes.begin(), bytes.end());
}

void ServerSession::broadcast(std::span<const std::uint8_t> bytes, Channel channel, int except) {
    // Connections that have not been welcomed yet are skipped, so game messages cannot get ahead
    // of the handshake. The message was encoded once by the caller; only the bytes are copied per
    // connection.
    for (auto& [id, c] : connections_)
        if (c.welcomed && id != except) send(c, bytes, channel);
}

void ServerSession::sendObserversRpc(NetworkObject& object, std::uint8_t behaviour, std::uint8_t index,
                                     std::vector<std::uint8_t> payload) {
    ObserversRpcMessage m{object.objectId(), behaviour, index, std::move(payload)};
    broadcast(encode(m), Channel::Reliable);
}

void ServerSession::sendBehaviourData(NetworkObject& object, std::uint8_t behaviour, std::vector<std::uint8_t> payload,
                                      Channel channel, int exceptConnection, const ObserverFilter& wanted) {
    BehaviourDataMessage m{object.objectId(), behaviour, std::uint8_t(channel), std::move(payload)};
    const auto bytes = encode(m);
    // An empty filter must not reach the loop below: calling an empty std::function throws. The
    // channel chosen here also travels inside the message.
    if (!wanted) return broadcast(bytes, channel, exceptConnection);
    for (auto& [id, c] : connections_)
        if (c.welcomed && id != exceptConnection && wanted(id, c.player)) send(c, bytes, channel);
}

void ServerSession::sendPose(NetworkObject& object, std::uint8_t behaviour, const pose::Quantised& pose,
                             int exceptConnection, const ObserverFilter& wanted) {
    // Poses are queued per object and behaviour in each connection's snapshot writer, not in the
    // message queues that send() fills.
    const snapshot::PoseKey key{object.objectId(), behaviour};
    for (auto& [id, c] : connections_)
        if (c.welcomed && id != exceptConnection && (!wanted || wanted(id, c.player))) c.poses.queue(key, pose);
}

void ServerSession::tick() {
    if (!running_) return;
    // Each behaviour gets its own runGuarded call, rather than one guard around the whole pass.
    registry_.forEachTicker([](NetworkObject& o) { return SessionAccess::liveOnServer(o); },
                            [&](NetworkBehaviour& b) { manager_.engine().runGuarded([&b] { SessionAccess::networkTick(b); }); });
}

void ServerSession::flushSync() {
    if (!running_) return;
    for (NetworkObject* o : registry_.all()) {
        if (!SessionAccess::liveOnServer(*o) || !SessionAccess::syncDirty(*o)) continue;
        // The small tolerance keeps rounding from costing an extra frame: with an interval of 0.1,
        // an elapsed 0.0999999999 still counts as due. An object skipped at 0.04 stays dirty, so a
        // later call picks it up and changes made meanwhile share one message.
        if (now() - SessionAccess::lastSyncSent(*o) + 1e-9 < manager_.syncInterval) continue;
        SyncVarsMessage m{o->objectId(), writeDirtyVars(*o)};
        // The interval restarts even when no values came out and nothing is broadcast.
        SessionAccess::lastSyncSent(*o) = now();
        if (!m.values.empty()) broadcast(encode(m), Channel::Reliable);
    }
}

void ServerSession::flush() {
    for (auto& entry : connections_) {
        // A named reference, not a structured binding: older compilers cannot capture those.
        Connection& c = entry.second;
        // A snapshot is sized for one datagram already: it goes as it is, without a batch around it.
        c.poses.flush(now(), [&](std::vector<std::uint8_t> snapshot) {
            transports_[c.transport]->send(c.peer, snapshot, Channel::Unreliable);
        });
        // For each connection the snapshot is handed over first, then the reliable queue, then the
        // unreliable one.
        for (Channel channel : {Channel::Reliable, Channel::Unreliable}) {
            auto& waiting = channel == Channel::Reliable ? c.reliable : c.unreliable;
            if (waiting.empty()) continue;
            packBatches(waiting, [&](std::span<const std::uint8_t> packet) {
                transports_[c.transport]->send(c.peer, packet, channel);
            });
        }
    }
    // Runs after all connections have handed over their packets, so one push per transport covers
    // the whole frame.
    for (auto& t : transports_) t->flush();
}

void ServerSession::waitIo(int ms) {
    if (transports_.empty()) return;
    // The transports are waited on one after another, so the time is shared: 5 ms over two
    // transports gives 2 ms each. The floor of 1 means the total can exceed the request: 1 ms over
    // two transports may block for 2 ms.
    const int each = std::max(1, ms / int(transports_.size()));
    for (auto& t : transports_) t->waitIo(each);
}

// --- queries ---------------------------------------------------------------------------------------

int ServerSession::clientCount() const {
    return int(std::count_if(connections_.begin(), connections_.end(), [](auto& p) { return p.second.welcomed; }));
}

std::vector<int> ServerSession::clientIds() const {
    std::vector<int> ids;
    // The map is ordered by id, so the list comes out ascending.
    for (auto& [id, c] : connections_)
        if (c.welcomed) ids.push_back(id);
    return ids;
}

bool ServerSession::hasClient(int connectionId) const {
    auto it = connections_.find(connectionId);
    return it != connections_.end() && it->second.welcomed;
}

NetworkObject* ServerSession::playerObject(int connectionId) const {
    auto it = connections_.find(connectionId);
    // Null means either an unknown connection or one that has no player object yet.
    return it == connections_.end() ? nullptr : it->second.player;
}

// The ports are found by position: the first transport answers for UDP and the second for
// WebSocket. With a single transport the WebSocket port is therefore 0.
std::uint16_t ServerSession::udpPort() const { return transports_.empty() ? 0 : transports_[0]->port(); }
std::uint16_t ServerSession::webSocketPort() const { return transports_.size() < 2 ? 0 : transports_[1]->port(); }

ServerStatus ServerSession::status() const {
    ServerStatus s;
    s.clientCount = std::uint32_t(clientCount());
    s.tick = manager_.timeManager().tick();
    // Each of these three figures copies and sorts the kept samples (up to 1024), so this is meant
    // for occasional queries rather than inner loops. With fewer than 100 samples p99 equals the
    // maximum: for 10 samples the rank is ceil(9.9) = 10, the largest.
    s.tickMsP50 = float(stats_.percentile(50));
    s.tickMsP99 = float(stats_.percentile(99));
    s.tickMsMax = float(stats_.max());
    return s;
}

}  // namespace kampus::net
