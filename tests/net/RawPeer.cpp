/*
 * Drives one ENet client peer by hand and keeps what the server sends as raw bytes for a test to
 * inspect. The constructor only starts the connection; repeated calls of service() complete it,
 * set the connected and disconnected flags and fill received. send() goes through ENet, while
 * sendHalfClose() and sendDatagram() write datagrams that bypass its queues.
 */
#include "tests/net/RawPeer.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/net/Messages.h"

namespace kampus::test {

RawPeer::RawPeer(std::uint16_t port, const char* from) {
    if (enet_initialize() != 0) throw std::runtime_error("enet");
    // The zeroed port lets the system pick one, so several peers can share an address.
    ENetAddress local{};
    enet_address_set_host_ip(&local, from);
    host_ = enet_host_create(&local, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
    if (!host_ || !peer_) throw std::runtime_error("enet connect");
}

RawPeer::~RawPeer() {
    // Tells the server at once, without waiting for an answer; after a disconnect event there is
    // no connection left to end.
    if (peer_ && !disconnected) enet_peer_disconnect_now(peer_, 0);
    enet_host_destroy(host_);
}

void RawPeer::service() {
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: connected = true; break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // Copied first, because destroying the packet frees its data.
                std::vector<std::uint8_t> bytes(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
                // The server packs what it sends in a frame into batches; the tests read messages.
                auto message = net::decodeMessage(bytes);
                if (auto* batch = message ? std::get_if<net::BatchMessage>(&*message) : nullptr)
                    for (auto& inner : batch->messages) received.push_back(std::move(inner));
                else received.push_back(std::move(bytes));
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: disconnected = true; break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void RawPeer::send(const std::vector<std::uint8_t>& bytes, net::Channel channel) {
    const enet_uint32 flags = channel == net::Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet owns the packet once it is queued; on failure it is still ours to destroy.
    if (enet_peer_send(peer_, enet_uint8(channel), packet) < 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
}

void RawPeer::sendHalfClose() {
    struct {
        enet_uint16 peerId;  // no sent time follows: the header flag for it is not set
        ENetProtocolDisconnect disconnect;
    } __attribute__((packed)) datagram{};
    // The peer id shares its 16 bits with the session number, as ENet's header has it, so the
    // server matches the datagram to this connection.
    datagram.peerId = ENET_HOST_TO_NET_16(enet_uint16(peer_->outgoingPeerID |
                                                      (peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT)));
    datagram.disconnect.header.command = enet_uint8(int(ENET_PROTOCOL_COMMAND_DISCONNECT) | int(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
    datagram.disconnect.header.channelID = 0xFF;
    ENetBuffer buffer{};
    buffer.data = &datagram;
    buffer.dataLength = sizeof datagram;
    // Sent from the host's own socket, so the source address and port are those of the connected
    // peer.
    enet_socket_send(host_->socket, &peer_->address, &buffer, 1);
}

void sendDatagram(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(fd);
}

}  // namespace kampus::test
