// The server side of a session: listens on UDP (ENet) and WebSocket at once, admits clients with a
// handshake, spawns one player object per connection and despawns it when the connection ends.
// Everything it raises runs on the main thread; the WebSocket I/O thread only moves bytes.
//
// Trap: one engine is either a server or a client, not both at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Transport.h"

namespace kampus::net {

class NetworkManager;
class NetworkObject;
class ServerSession;

// Most connections a server can hold: ENet numbers its peers in 12 bits.
constexpr int kMaxServerConnections = 4095;

class ServerManager {
public:
    explicit ServerManager(NetworkManager& manager);
    ~ServerManager();
    ServerManager(const ServerManager&) = delete;
    ServerManager& operator=(const ServerManager&) = delete;

    // Listens on `udpPort` (ENet) and `wsPort` (WebSocket; udpPort + 1 when not given, 0 for none).
    // False (logged) when a port cannot be bound; nothing listens then.
    bool StartConnection(std::uint16_t udpPort);
    bool StartConnection(std::uint16_t udpPort, std::uint16_t wsPort);
    // Disconnects every client, despawns their players and closes both listeners.
    void StopConnection();
    bool started() const;

    // Clients that completed the handshake.
    int clientCount() const;
    std::vector<int> clientIds() const;
    // Whether the connection completed the handshake and still stands.
    bool hasClient(int connectionId) const;
    // The player object spawned for a connection, or null.
    NetworkObject* playerObject(int connectionId) const;
    // Ends a connection (its player is despawned on every client).
    void Kick(int connectionId);

    std::uint16_t udpPort() const;
    std::uint16_t webSocketPort() const;
    // This server's recent per-frame network work (percentiles) and client count.
    ServerStatus status() const;

    Event<int> onClientConnected;     // after the handshake, once the player is spawned
    Event<int> onClientDisconnected;  // after its player was despawned

    // --- settings (before StartConnection) ---
    // Clients at once over both transports, 1 to kMaxServerConnections (ENet's peer limit); a
    // connection beyond it is closed at once.
    int maxConnections = 1024;
    double handshakeTimeout = 5.0;     // engine seconds a new peer has to say hello
    double rateLimitPerSecond = 200;   // messages a client may send per second on average…
    double rateLimitBurst = 400;       // …and at once; beyond that it is disconnected
    // Engine seconds a client may send nothing before it is dropped (clients ping every second), so
    // a peer whose link died without a goodbye frees its slot and its player.
    double idleTimeout = 15.0;
    // Connections one address may hold on each transport (half-open ones included): a single host
    // cannot fill the server. Several local clients of one machine share 127.0.0.1.
    int maxConnectionsPerAddress = 16;
    // Calls or data on objects the client may not drive; past this many it is disconnected.
    int maxForeignCalls = 8;
    // Calls of one client whose work may run at once (see CallTicket); each call refused for it
    // weighs as this many messages on the rate above.
    int maxCallsInFlight = 8;
    double refusedCallCost = 10;
    // When set, the server listens on this one transport instead of ENet and WebSocket (tests run
    // the layer over an in-memory link with it).
    std::function<std::unique_ptr<ServerTransport>()> transportFactory;

private:
    friend class NetworkManager;
    friend class SessionAccess;
    NetworkManager& manager_;
    std::unique_ptr<ServerSession> session_;
};

}  // namespace kampus::net
