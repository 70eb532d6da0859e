// Small shared vocabulary of the networking layer: connection states, transports, channels and the
// limits every peer agrees on. Included by every public header of platform/net.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kampus::net {

// What a local client (or server) is doing; reported through onClientConnectionState.
enum class LocalConnectionState { Stopped, Starting, Started, Stopping };

// The client picks one; the server listens on both.
enum class TransportKind { Udp, WebSocket };

// ENet channel numbers; over WebSocket both travel on the one stream.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

// Whether a server call is accepted only from the connection that owns the object.
enum class RequireOwnership { No, Yes };

// 2: quantised transforms with a per-object origin; 3: the hello carries the scene digest and a
// refused client is told why; 4: observers get transforms in acknowledged snapshots.
constexpr std::uint16_t kProtocolVersion = 4;
// Largest message either side accepts; bigger ones are refused and disconnect their sender.
constexpr std::size_t kMaxMessageBytes = 64 * 1024;
// Longest string argument or synchronised string, in bytes.
constexpr std::size_t kMaxStringBytes = 4096;
// Largest object id.
constexpr std::uint32_t kMaxObjectId = 0xFFFFFFFEu;
// Connection id of nobody (ownerId of scene objects, connectionId of an unconnected client).
constexpr int kNoConnection = -1;

// What a status request answers: the server's own per-frame network work and its client count.
struct ServerStatus {
    std::uint32_t clientCount = 0;
    std::uint32_t tick = 0;
    float tickMsP50 = 0;
    float tickMsP99 = 0;
    float tickMsMax = 0;
};

}  // namespace kampus::net
