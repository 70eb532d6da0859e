// The working part of a connecting or connected client: its transport, the hello, everything the
// server sends (checked before it is applied) and what this client sends.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/net/Messages.h"
#include "platform/net/PoseSnapshotReader.h"
#include "platform/net/Transport.h"

namespace kampus::net {

class NetworkManager;
class NetworkObject;
class ClientManager;
class ObjectRegistry;

class ClientSession {
public:
    ClientSession(NetworkManager& manager, ClientManager& client);
    ~ClientSession();

    // Starts connecting with the client's address, port and transport; false when it cannot start.
    bool start();
    // Leaves the server and takes the session's objects down (no state change is raised here).
    void stop();

    void poll();
    void tick();
    // Sends a ping once a second while connected, packs unreliable messages, pushes all out.
    void flush();
    void waitIo(int ms);

    void sendRpc(NetworkObject& object, std::uint8_t behaviour, std::uint8_t index, std::vector<std::uint8_t> payload);
    void sendBehaviourData(NetworkObject& object, std::uint8_t behaviour, std::vector<std::uint8_t> payload, Channel channel);
    void requestStatus();
    void objectDestroyed(NetworkObject& object);

private:
    double now() const;
    void onDisconnected();
    // False when the message is not one a server sends or does not apply: the client leaves then.
    bool handle(Message& message);
    bool handleSpawn(SpawnMessage& m);
    bool handleSnapshot(const PoseSnapshotMessage& m);
    // Shows a received pose on the object's transform; false when the pose does not make one.
    bool applyPose(NetworkObject& object, std::uint8_t behaviour, const pose::Quantised& pose);
    void despawnAll();
    void fail(const char* reason);
    void send(std::span<const std::uint8_t> bytes, Channel channel);

    NetworkManager& manager_;
    ClientManager& client_;
    ObjectRegistry& registry_;
    std::unique_ptr<ClientTransport> transport_;
    std::vector<std::vector<std::uint8_t>> unreliable_;
    PoseSnapshotReader poses_;
    bool transportUp_ = false;
    bool welcomed_ = false;
    double lastPing_ = -1e9;
};

}  // namespace kampus::net
