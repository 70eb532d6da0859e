// Which transport objects this build has: ENet and Beast's WebSocket on the desktop; in the browser
// only the page's own WebSocket, for every server address, and no listening at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/NetTypes.h"
#include "platform/net/Transport.h"

namespace kampus::net {

struct ClientTransportChoice {
    std::unique_ptr<ClientTransport> transport;
    std::uint16_t port = 0;  // the port to connect to: the UDP one or the WebSocket one
};

// The transport for `kind`, sending from `localAddress` when the transport can.
ClientTransportChoice chooseClientTransport(TransportKind kind, std::uint16_t udpPort, std::uint16_t webSocketPort,
                                            const std::string& localAddress);

// Null where this build cannot listen (the browser), logged.
std::unique_ptr<ServerTransport> makeUdpServerTransport();
std::unique_ptr<ServerTransport> makeWebSocketServerTransport();

}  // namespace kampus::net
