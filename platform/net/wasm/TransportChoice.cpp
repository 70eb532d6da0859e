// A page can open WebSockets and nothing else: every scene server is reached on its WebSocket port,
// and a page never listens.
#include "platform/net/TransportChoice.h"

#include "platform/log/Log.h"
#include "platform/net/WebSocketTransport.h"

namespace kampus::net {

ClientTransportChoice chooseClientTransport(TransportKind, std::uint16_t, std::uint16_t webSocketPort, const std::string&) {
    return {std::make_unique<WebSocketClientTransport>(), webSocketPort};
}

std::unique_ptr<ServerTransport> makeUdpServerTransport() {
    Log::Error("the browser build cannot serve a scene");
    return nullptr;
}

std::unique_ptr<ServerTransport> makeWebSocketServerTransport() {
    Log::Error("the browser build cannot serve a scene");
    return nullptr;
}

}  // namespace kampus::net
