// A hand-driven ENet peer for hostile tests: it speaks raw bytes to the server, so it can say what
// an honest client never would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace kampus::test {

class RawPeer {
public:
    // Connects to the server on 127.0.0.1 from `from` (any loopback address: they all reach it).
    explicit RawPeer(std::uint16_t port, const char* from = "127.0.0.1");
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // Services the host once (no waiting); call it from a pump condition.
    void service();
    void send(const std::vector<std::uint8_t>& bytes, net::Channel channel = net::Channel::Reliable);
    // One hand-made datagram: a disconnect that asks to be acknowledged but carries no sent time, so
    // the server's ENet can never send the acknowledgement and leaves the peer half-closed.
    void sendHalfClose();

    bool connected = false;
    bool disconnected = false;
    std::vector<std::vector<std::uint8_t>> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

// Sends one datagram of raw bytes from a plain UDP socket (no ENet framing at all).
void sendDatagram(std::uint16_t port, const std::vector<std::uint8_t>& bytes);

}  // namespace kampus::test
