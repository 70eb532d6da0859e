// What the sessions need of a transport: peers that connect, carry whole messages on a reliable or
// an unreliable channel, and disconnect. Events are collected on the main thread by poll().
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"

namespace kampus::net {

struct TransportEvent {
    enum class Kind { Connected, Data, Disconnected };
    Kind kind = Kind::Data;
    std::uint32_t peer = 0;  // the transport's own handle of the peer (clients: always 0)
    std::vector<std::uint8_t> data;
};

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    // Binds and listens; false (logged) when the port cannot be bound. Peers beyond `maxPerAddress`
    // from one address (counting those still shaking hands) are refused before they take a slot.
    virtual bool start(std::uint16_t port, int maxPeers, int maxPerAddress) = 0;
    virtual void stop() = 0;
    virtual std::uint16_t port() const = 0;
    virtual void poll(std::vector<TransportEvent>& out) = 0;
    // Copies `data`; unknown or gone peers are ignored.
    virtual void send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel channel) = 0;
    // Drops the peer now; no Disconnected event follows for it.
    virtual void disconnect(std::uint32_t peer) = 0;
    // Pushes out what was sent since the last flush.
    virtual void flush() {}
    // Blocks up to `ms` until something arrives.
    virtual void waitIo(int ms) = 0;
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    // Starts connecting; a Connected or a Disconnected event follows within `timeoutSeconds`.
    virtual bool connect(const std::string& host, std::uint16_t port, double timeoutSeconds) = 0;
    // Leaves at once; no event follows.
    virtual void disconnect() = 0;
    virtual void poll(std::vector<TransportEvent>& out) = 0;
    virtual void send(std::span<const std::uint8_t> data, Channel channel) = 0;
    virtual void flush() {}
    virtual void waitIo(int ms) = 0;
};

}  // namespace kampus::net
