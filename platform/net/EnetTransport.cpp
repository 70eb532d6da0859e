#include "platform/net/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/log/Log.h"

namespace kampus::net {
namespace {

constexpr std::size_t kChannels = 2;
// Bytes of partly received packets ENet may hold for one peer before dropping it.
constexpr std::size_t kMaxWaitingData = 4 * kMaxMessageBytes;

bool initEnet() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = enet_initialize() == 0; });
    if (!ok) Log::Error("ENet could not be initialised");
    return ok;
}

void limitHost(ENetHost* host) {
    host->maximumPacketSize = kMaxMessageBytes;
    host->maximumWaitingData = kMaxWaitingData;
}

// Ownership: on success the peer owns the packet; on failure we still do and must free it.
void sendPacket(ENetPeer* peer, std::span<const std::uint8_t> data, Channel channel) {
    const enet_uint32 flags =
        channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
    if (!packet) return;
    if (enet_peer_send(peer, enet_uint8(channel), packet) < 0) enet_packet_destroy(packet);
}

std::vector<std::uint8_t> takePacket(ENetPacket* packet) {
    std::vector<std::uint8_t> data(packet->data, packet->data + packet->dataLength);
    enet_packet_destroy(packet);
    return data;
}

void waitSocket(ENetHost* host, int ms) {
    if (!host || ms <= 0) return;
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(host->socket, &condition, enet_uint32(ms));
}

bool socketReadable(ENetHost* host) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(host->socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE);
}

// Hands `handle` every event waiting on `host` until it returns false. A service call walks every
// peer slot of the host to send what is queued, then reads at most a few hundred datagrams; the
// events those produce are taken with check_events, which walks nothing. Calling service once per
// event made a crowded frame cost events x slots; stopping while datagrams wait (a crowd's
// acknowledgements alone can fill a read) lets a backlog, and the latency with it, grow.
template <class Handle>
void forEachEvent(ENetHost* host, Handle&& handle) {
    constexpr int kMaxServiceRounds = 64;  // a bound, so that a flood cannot hold the frame
    ENetEvent event;
    for (int round = 0; round < kMaxServiceRounds; ++round) {
        int got = enet_host_service(host, &event, 0);
        for (; got > 0; got = enet_host_check_events(host, &event))
            if (!handle(event)) return;
        if (got < 0 || !socketReadable(host)) return;
    }
}

}  // namespace

// --- server ----------------------------------------------------------------------------------------

EnetServerTransport::EnetServerTransport() = default;
EnetServerTransport::~EnetServerTransport() { stop(); }

bool EnetServerTransport::start(std::uint16_t port, int maxPeers, int maxPerAddress) {
    if (host_ || !initEnet()) return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    host_ = enet_host_create(&address, std::size_t(maxPeers), kChannels, 0, 0);
    if (!host_) {
        Log::Error("UDP port " + std::to_string(port) + " could not be bound");
        return false;
    }
    limitHost(host_);
    // ENet counts every peer of an address that is not yet gone, so half-open ones count too.
    host_->duplicatePeers = std::size_t(std::max(1, maxPerAddress));
    ENetAddress bound{};
    port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
    return true;
}

void EnetServerTransport::stop() {
    if (!host_) return;
    for (auto& [id, peer] : peers_) {
        peer->data = nullptr;
        enet_peer_disconnect_now(peer, 0);
    }
    peers_.clear();
    enet_host_flush(host_);
    enet_host_destroy(host_);
    host_ = nullptr;
    port_ = 0;
}

void EnetServerTransport::poll(std::vector<TransportEvent>& out) {
    if (!host_) return;
    forEachEvent(host_, [&](ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const std::uint32_t id = nextPeer_++;
                event.peer->data = reinterpret_cast<void*>(std::uintptr_t(id));
                peers_[id] = event.peer;
                out.push_back({TransportEvent::Kind::Connected, id, {}});
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const auto id = std::uint32_t(reinterpret_cast<std::uintptr_t>(event.peer->data));
                auto data = takePacket(event.packet);
                if (id) out.push_back({TransportEvent::Kind::Data, id, std::move(data)});
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const auto id = std::uint32_t(reinterpret_cast<std::uintptr_t>(event.peer->data));
                event.peer->data = nullptr;
                if (id && peers_.erase(id)) out.push_back({TransportEvent::Kind::Disconnected, id, {}});
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
        return true;
    });
}

void EnetServerTransport::send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel channel) {
    auto it = peers_.find(peer);
    if (it != peers_.end()) sendPacket(it->second, data, channel);
}

void EnetServerTransport::disconnect(std::uint32_t peer) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    it->second->data = nullptr;
    enet_peer_disconnect_now(it->second, 0);
    peers_.erase(it);
}

void EnetServerTransport::flush() {
    if (host_) enet_host_flush(host_);
}

void EnetServerTransport::waitIo(int ms) { waitSocket(host_, ms); }

// --- client ----------------------------------------------------------------------------------------

EnetClientTransport::EnetClientTransport(std::string localAddress) : localAddress_(std::move(localAddress)) {}
EnetClientTransport::~EnetClientTransport() { disconnect(); }

bool EnetClientTransport::connect(const std::string& host, std::uint16_t port, double timeoutSeconds) {
    if (host_ || !initEnet()) return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        Log::Warn("unknown server address " + host);
        return false;
    }
    address.port = port;
    ENetAddress local{};
    if (!localAddress_.empty() && enet_address_set_host_ip(&local, localAddress_.c_str()) != 0) {
        Log::Warn("unusable local address " + localAddress_);
        return false;
    }
    host_ = enet_host_create(localAddress_.empty() ? nullptr : &local, 1, kChannels, 0, 0);
    if (!host_) return false;
    limitHost(host_);
    peer_ = enet_host_connect(host_, &address, kChannels, 0);
    if (!peer_) {
        enet_host_destroy(host_);
        host_ = nullptr;
        return false;
    }
    // ENet's own timers end the attempt: with both bounds at the time-out, a silent server is given
    // up on after that much real time whatever the retransmission count.
    const auto ms = enet_uint32(std::max(1.0, timeoutSeconds * 1000.0));
    enet_peer_timeout(peer_, 0, ms, ms);
    connected_ = false;
    return true;
}

void EnetClientTransport::disconnect() {
    if (!host_) return;
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
    connected_ = false;
}

void EnetClientTransport::poll(std::vector<TransportEvent>& out) {
    if (!host_) return;
    forEachEvent(host_, [&](ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                connected_ = true;
                enet_peer_timeout(peer_, 0, 0, 0);  // back to ENet's defaults for a standing link
                out.push_back({TransportEvent::Kind::Connected, 0, {}});
                break;
            case ENET_EVENT_TYPE_RECEIVE: out.push_back({TransportEvent::Kind::Data, 0, takePacket(event.packet)}); break;
            case ENET_EVENT_TYPE_DISCONNECT:
                peer_ = nullptr;
                connected_ = false;
                out.push_back({TransportEvent::Kind::Disconnected, 0, {}});
                return false;
            case ENET_EVENT_TYPE_NONE: break;
        }
        return true;
    });
}

void EnetClientTransport::send(std::span<const std::uint8_t> data, Channel channel) {
    if (peer_ && connected_) sendPacket(peer_, data, channel);
}

void EnetClientTransport::flush() {
    if (host_) enet_host_flush(host_);
}

void EnetClientTransport::waitIo(int ms) { waitSocket(host_, ms); }

}  // namespace kampus::net
