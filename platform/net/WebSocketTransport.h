// The WebSocket transport on Boost.Beast: binary frames carrying the same messages as ENet, both
// channels on the one ordered stream. A background I/O thread per transport only moves bytes
// through a locked queue; all game work stays on the main thread.
#pragma once

#include <memory>

#include "platform/net/Transport.h"

namespace kampus::net {

class WebSocketServerTransport : public ServerTransport {
public:
    WebSocketServerTransport();
    ~WebSocketServerTransport() override;
    bool start(std::uint16_t port, int maxPeers, int maxPerAddress) override;
    void stop() override;
    std::uint16_t port() const override;
    void poll(std::vector<TransportEvent>& out) override;
    void send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel channel) override;
    void disconnect(std::uint32_t peer) override;
    void waitIo(int ms) override;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

class WebSocketClientTransport : public ClientTransport {
public:
    WebSocketClientTransport();
    ~WebSocketClientTransport() override;
    bool connect(const std::string& host, std::uint16_t port, double timeoutSeconds) override;
    void disconnect() override;
    void poll(std::vector<TransportEvent>& out) override;
    void send(std::span<const std::uint8_t> data, Channel channel) override;
    void waitIo(int ms) override;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace kampus::net
