// The UDP transport on ENet: channel 0 reliable ordered, channel 1 unreliable. Serviced on the main
// thread (ENet is not thread-safe and needs no thread of its own).
#pragma once

#include <map>
#include <memory>

#include "platform/net/Transport.h"

// Repeats ENet's own typedefs, so that including this header does not pull in <enet/enet.h>.
typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace kampus::net {

class EnetServerTransport : public ServerTransport {
public:
    EnetServerTransport();
    ~EnetServerTransport() override;
    bool start(std::uint16_t port, int maxPeers, int maxPerAddress) override;
    void stop() override;
    std::uint16_t port() const override { return port_; }
    void poll(std::vector<TransportEvent>& out) override;
    void send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel channel) override;
    void disconnect(std::uint32_t peer) override;
    void flush() override;
    void waitIo(int ms) override;

private:
    ENetHost* host_ = nullptr;
    // Connected peers by id. The id is also kept in the ENet peer's `data` pointer, which is how
    // poll() tells who sent a packet.
    std::map<std::uint32_t, ENetPeer*> peers_;
    // Starts at 1 because a peer whose `data` is null reads as id 0, and poll() drops packets from
    // those.
    std::uint32_t nextPeer_ = 1;
    std::uint16_t port_ = 0;
};

class EnetClientTransport : public ClientTransport {
public:
    EnetClientTransport();
    ~EnetClientTransport() override;
    bool connect(const std::string& host, std::uint16_t port, double timeoutSeconds) override;
    void disconnect() override;
    void poll(std::vector<TransportEvent>& out) override;
    void send(std::span<const std::uint8_t> data, Channel channel) override;
    void flush() override;
    void waitIo(int ms) override;

private:
    ENetHost* host_ = nullptr;
    // Null once poll() has seen the disconnect, while host_ stays; connect() then refuses until
    // disconnect() has run.
    ENetPeer* peer_ = nullptr;
    // Set by the connect event in poll(), not by connect(); until then send() drops its data.
    bool connected_ = false;
};

}  // namespace kampus::net
