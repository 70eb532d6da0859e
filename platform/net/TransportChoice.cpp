/*
 * Pairs a new client transport with the port it must connect to, so the caller needs no knowledge
 * of the kind, and makes the two server transports. Any kind other than WebSocket falls through to
 * ENet.
 */
#include "platform/net/TransportChoice.h"

#include "platform/net/EnetTransport.h"
#include "platform/net/WebSocketTransport.h"

namespace kampus::net {

ClientTransportChoice chooseClientTransport(TransportKind kind, std::uint16_t udpPort, std::uint16_t webSocketPort,
                                            const std::string& localAddress) {
    if (kind == TransportKind::WebSocket) return {std::make_unique<WebSocketClientTransport>(), webSocketPort};
    // Only ENet is given the local address; the WebSocket branch ignores it.
    return {std::make_unique<EnetClientTransport>(localAddress), udpPort};
}

std::unique_ptr<ServerTransport> makeUdpServerTransport() { return std::make_unique<EnetServerTransport>(); }

std::unique_ptr<ServerTransport> makeWebSocketServerTransport() { return std::make_unique<WebSocketServerTransport>(); }

}  // namespace kampus::net
