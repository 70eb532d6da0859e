// The client side of a session: connects to one server over UDP (ENet) or WebSocket, reports the
// connection state, receives the server's objects and carries this client's calls to the server.
//
// Traps:
// - State changes are raised on the main thread from the layer's frame poll, never from inside
//   StartConnection, so a caller may subscribe right after starting and still see every change.
// - The connect time-out is real time (the transport's own timers), not engine time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Transport.h"

namespace kampus::net {

class NetworkManager;
class ClientSession;

class ClientManager {
public:
    explicit ClientManager(NetworkManager& manager);
    ~ClientManager();
    ClientManager(const ClientManager&) = delete;
    ClientManager& operator=(const ClientManager&) = delete;

    void SetClientAddress(std::string address) { address_ = std::move(address); }
    const std::string& clientAddress() const { return address_; }
    // The UDP port; the WebSocket transport uses webSocketPort, or this port + 1 when that is 0.
    void SetPort(std::uint16_t port) { port_ = port; }
    std::uint16_t port() const { return port_; }
    void SetWebSocketPort(std::uint16_t port) { wsPort_ = port; }
    std::uint16_t webSocketPort() const { return wsPort_ ? wsPort_ : std::uint16_t(port_ + 1); }
    void SetTransport(TransportKind kind) { transport_ = kind; }
    TransportKind transport() const { return transport_; }
    // The local address UDP connections leave from (empty: the system's choice). Load tools spread
    // many clients over loopback addresses so the server's per-address limit sees many hosts.
    void SetLocalAddress(std::string address) { localAddress_ = std::move(address); }
    const std::string& localAddress() const { return localAddress_; }
    // Seconds of real time a connection attempt may take before it reports Stopped.
    void SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double connectTimeout() const { return connectTimeout_; }
    // When set, connections go over this transport instead of the chosen kind (tests run the layer
    // over an in-memory link with it).
    std::function<std::unique_ptr<ClientTransport>()> transportFactory;

    // Starts connecting (Starting, then Started or Stopped). False when already started.
    bool StartConnection();
    // Leaves the server (Stopping, Stopped); spawned objects are destroyed, scene objects stay.
    void StopConnection();

    Event<LocalConnectionState> onClientConnectionState;
    // The server would not take this client (another version or scene), with the text to show;
    // raised before the Stopped that follows.
    Event<const std::string&> onConnectionRefused;
    LocalConnectionState state() const { return state_; }
    // The connection stands (the server accepted this client).
    bool started() const { return state_ == LocalConnectionState::Started; }
    // This client's id on the server; kNoConnection until started.
    int connectionId() const { return connectionId_; }
    // Why the server refused the last attempt; empty when it did not (cleared at each start).
    const std::string& refusal() const { return refusal_; }

    // Asks the server for its status; the answer raises onServerStatus.
    void RequestServerStatus();
    Event<const ServerStatus&> onServerStatus;

    // Bytes of messages sent and received in this connection (for load tools).
    std::uint64_t bytesSent() const { return bytesSent_; }
    std::uint64_t bytesReceived() const { return bytesReceived_; }

private:
    friend class NetworkManager;
    friend class ClientSession;
    friend class SessionAccess;
    // Records a change; NetworkManager raises the recorded ones in order from its frame poll.
    void setState(LocalConnectionState s);
    void raisePendingStates();
    // Parks the session for destruction after the poll (it may be the caller).
    void retireSession();
    void destroyRetired();

    NetworkManager& manager_;
    std::unique_ptr<ClientSession> session_;
    std::unique_ptr<ClientSession> retired_;
    std::vector<LocalConnectionState> pendingStates_;
    std::string address_ = "127.0.0.1";
    std::string localAddress_;
    std::uint16_t port_ = 7770;
    std::uint16_t wsPort_ = 0;
    TransportKind transport_ = TransportKind::Udp;
    double connectTimeout_ = 3.0;
    LocalConnectionState state_ = LocalConnectionState::Stopped;
    int connectionId_ = kNoConnection;
    std::string refusal_;
    std::uint64_t bytesSent_ = 0;
    std::uint64_t bytesReceived_ = 0;
};

}  // namespace kampus::net
