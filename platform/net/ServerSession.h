// The working part of a running server: its transports, connections, handshake, the receive path
// (every client message checked before it touches anything) and what the server sends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/net/CallTicket.h"
#include "platform/net/Messages.h"
#include "platform/net/PoseSnapshotWriter.h"
#include "platform/net/RateLimiter.h"
#include "platform/net/TickStats.h"
#include "platform/net/Transport.h"

namespace kampus::net {

class NetworkManager;
class NetworkObject;
class ServerManager;
class ObjectRegistry;

class ServerSession {
public:
    ServerSession(NetworkManager& manager, ServerManager& settings);
    ~ServerSession();

    bool start(std::uint16_t udpPort, std::uint16_t wsPort);
    void stop();

    // Receives and handles everything that arrived; starts scene objects made since the last poll.
    void poll();
    void tick();
    // Sends changed synchronised variables of objects whose interval has passed.
    void flushSync();
    // Packs queued unreliable messages into batches and pushes everything out.
    void flush();
    void waitIo(int ms);

    // --- what objects send ---
    void sendObserversRpc(NetworkObject& object, std::uint8_t behaviour, std::uint8_t index, std::vector<std::uint8_t> payload);
    // Picks the observers of a message: their connection and player object (null while they have none).
    using ObserverFilter = std::function<bool(int connectionId, const NetworkObject* player)>;
    // To every observer except `exceptConnection` that `wanted` accepts (all when it is empty).
    void sendBehaviourData(NetworkObject& object, std::uint8_t behaviour, std::vector<std::uint8_t> payload, Channel channel,
                           int exceptConnection, const ObserverFilter& wanted = {});
    // Queues a transform for the next snapshot of every observer except `exceptConnection` that
    // `wanted` accepts (all when it is empty).
    void sendPose(NetworkObject& object, std::uint8_t behaviour, const pose::Quantised& pose, int exceptConnection,
                  const ObserverFilter& wanted);
    void objectDestroyed(NetworkObject& object);

    int currentCaller() const { return currentCaller_; }
    // A place for the running server call's work (see CallTicket).
    CallTicket takeCallTicket();
    int clientCount() const;
    std::vector<int> clientIds() const;
    bool hasClient(int connectionId) const;
    NetworkObject* playerObject(int connectionId) const;
    void kick(int connectionId, const char* reason);
    std::uint16_t udpPort() const;
    std::uint16_t webSocketPort() const;
    ServerStatus status() const;
    void recordWork(double ms) { stats_.add(ms); }

private:
    struct Connection {
        int id = 0;
        std::size_t transport = 0;
        std::uint32_t peer = 0;
        bool welcomed = false;
        bool refused = false;  // told why it cannot play; dropped when it leaves or its hello time ends
        double connectedAt = 0;
        double lastHeardAt = 0;
        int foreignCalls = 0;
        std::shared_ptr<int> callsInFlight = std::make_shared<int>(0);  // tickets out; they outlive us
        bool flooding = false;  // its refused calls ran its rate dry: dropped once the handler returns
        RateLimiter limiter;
        NetworkObject* player = nullptr;
        // Waiting for the next flush, where each channel's messages go out packed in batches: a
        // crowd's joins and calls then cost ENet a few commands per frame instead of one per message.
        std::vector<std::vector<std::uint8_t>> reliable, unreliable;
        PoseSnapshotWriter poses;                           // transforms for its next snapshot
    };

    double now() const;
    // Listens on a transport made by the settings' factory instead of the built-in ones.
    bool startOn(std::unique_ptr<ServerTransport> transport, std::uint16_t port);
    // Starts the scene objects once something listens.
    void goLive();
    Connection* connectionOf(std::size_t transport, std::uint32_t peer);
    void onConnected(std::size_t transport, std::uint32_t peer);
    void onData(std::size_t transport, std::uint32_t peer, std::span<const std::uint8_t> bytes);
    // False when the connection was dropped (its remaining messages are discarded).
    bool handle(Connection& c, Message& message, bool insideBatch);
    bool handleServerRpc(Connection& c, ServerRpcMessage& m);
    bool handleBehaviourData(Connection& c, BehaviourDataMessage& m);
    // A call or data the client may not send: logged once, disconnects after maxForeignCalls.
    // False when the connection was dropped.
    bool dropForeign(Connection& c, const NetworkObject& object, const char* what);
    void dropQuietPeers();
    // False (and the client told why) when its hello does not match this server.
    bool admits(Connection& c, const HelloMessage& hello);
    void welcome(Connection& c);
    void spawnPlayer(Connection& c);
    void startObject(NetworkObject& object);
    void despawn(NetworkObject& object);
    void removeConnection(int id);
    void send(Connection& c, std::span<const std::uint8_t> bytes, Channel channel);
    template <class M>
    void sendMessage(Connection& c, const M& m, Channel channel = Channel::Reliable);
    // The answers to a hello go out at once and unbatched: the client reads the welcome (or the
    // refusal) before any batch.
    template <class M>
    void sendHandshake(Connection& c, const M& m);
    // To every welcomed connection except `except`.
    void broadcast(std::span<const std::uint8_t> bytes, Channel channel, int except = kNoConnection);
    SpawnMessage spawnMessageOf(NetworkObject& object);

    NetworkManager& manager_;
    ServerManager& settings_;
    ObjectRegistry& registry_;
    std::vector<std::unique_ptr<ServerTransport>> transports_;
    std::map<int, Connection> connections_;
    int nextConnectionId_ = 1;
    std::uint32_t nextObjectId_;
    int currentCaller_ = kNoConnection;
    bool running_ = false;
    TickStats stats_;
};

template <class M>
void ServerSession::sendMessage(Connection& c, const M& m, Channel channel) {
    send(c, encode(m), channel);
}

template <class M>
void ServerSession::sendHandshake(Connection& c, const M& m) {
    transports_[c.transport]->send(c.peer, encode(m), Channel::Reliable);
}

}  // namespace kampus::net
