// The wire messages between a client and a server. Each is a struct with one Serialize template for
// writing, reading and measuring; every message starts with its type byte. Payloads that only the
// receiving object can read (call arguments, variable values, behaviour data) travel as length-
// limited blocks, so the message itself always decodes whole and unknown objects can be skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/PoseSnapshot.h"
#include "platform/net/Stream.h"

namespace kampus::net {

enum class MessageType : std::uint8_t {
    Hello = 1,          // client → server: first message, protocol version and scene digest
    Welcome,            // server → client: connection id, tick rate and tick
    Spawn,              // server → client: an object arrives (scene object state or a spawned object)
    Despawn,            // server → client: a spawned object leaves
    SyncVars,           // server → client: changed synchronised variables of one object
    ServerRpc,          // client → server
    ObserversRpc,       // server → client
    BehaviourData,      // both ways: a behaviour's own traffic (transforms, animator parameters)
    Batch,              // both ways, either channel: several small messages in one packet
    Ping,               // client → server
    Pong,               // server → client
    StatusRequest,      // client → server
    StatusAnswer,       // server → client
    Refused,            // server → client: instead of the welcome, why this client cannot play here
    PoseSnapshot,       // server → client, unreliable: the transforms this observer should see now
    PoseAck,            // client → server, unreliable: which snapshots arrived
};

constexpr int kMaxConnectionId = 0x7FFFFFFF;
// Most entries in one batch packet, and the size a batch is kept under so it fits one datagram.
constexpr std::uint32_t kMaxBatchEntries = 256;
constexpr std::size_t kBatchTargetBytes = 1100;

template <class S>
bool serializeObjectId(S& s, std::uint32_t& id) { return serializeInt(s, id, 0u, kMaxObjectId); }
template <class S>
bool serializeConnectionId(S& s, int& id) { return serializeInt(s, id, kNoConnection, kMaxConnectionId); }
// Blocks inside a message: the message (with its header) must stay within kMaxMessageBytes.
constexpr std::size_t kMaxPayloadBytes = kMaxMessageBytes - 32;

struct HelloMessage {
    static constexpr MessageType kType = MessageType::Hello;
    std::uint16_t protocolVersion = kProtocolVersion;
    std::uint64_t sceneDigest = 0;  // ObjectRegistry::sceneDigest of the client's scene
    template <class S> bool Serialize(S& s) {
        return serializeInt(s, protocolVersion, std::uint16_t(0), std::uint16_t(0xFFFF)) &&
               serializeInt(s, sceneDigest, std::uint64_t(0), ~std::uint64_t(0));
    }
};

struct WelcomeMessage {
    static constexpr MessageType kType = MessageType::Welcome;
    int connectionId = 0;
    std::uint16_t tickRate = 30;
    std::uint32_t tick = 0;
    template <class S> bool Serialize(S& s) {
        return serializeInt(s, connectionId, 0, kMaxConnectionId) &&
               serializeInt(s, tickRate, std::uint16_t(1), std::uint16_t(240)) && serializeValue(s, tick);
    }
};

struct SpawnMessage {
    static constexpr MessageType kType = MessageType::Spawn;
    std::uint32_t objectId = 0;
    int ownerId = kNoConnection;
    bool sceneObject = false;
    Vec3 position;
    Quat rotation;
    std::vector<std::uint8_t> state;  // per behaviour: sync variables, then its spawn state
    template <class S> bool Serialize(S& s) {
        return serializeObjectId(s, objectId) && serializeConnectionId(s, ownerId) && serializeBool(s, sceneObject) &&
               serializeVec3(s, position) && serializeQuat(s, rotation) && serializeBlob(s, state, kMaxPayloadBytes);
    }
};

struct DespawnMessage {
    static constexpr MessageType kType = MessageType::Despawn;
    std::uint32_t objectId = 0;
    template <class S> bool Serialize(S& s) { return serializeObjectId(s, objectId); }
};

struct SyncVarsMessage {
    static constexpr MessageType kType = MessageType::SyncVars;
    std::uint32_t objectId = 0;
    std::vector<std::uint8_t> values;  // entries of (behaviour, variable, value) until the end
    template <class S> bool Serialize(S& s) {
        return serializeObjectId(s, objectId) && serializeBlob(s, values, kMaxPayloadBytes);
    }
};

// A call (server or observers) or a behaviour's data: object, behaviour, number, payload.
template <MessageType T>
struct ObjectCallMessage {
    static constexpr MessageType kType = T;
    std::uint32_t objectId = 0;
    std::uint8_t behaviour = 0;
    std::uint8_t index = 0;
    std::vector<std::uint8_t> payload;
    template <class S> bool Serialize(S& s) {
        return serializeObjectId(s, objectId) && serializeValueByte(s, behaviour) && serializeValueByte(s, index) &&
               serializeBlob(s, payload, kMaxPayloadBytes);
    }

private:
    template <class S> static bool serializeValueByte(S& s, std::uint8_t& b) {
        return serializeInt(s, b, std::uint8_t(0), std::uint8_t(255));
    }
};
using ServerRpcMessage = ObjectCallMessage<MessageType::ServerRpc>;
using ObserversRpcMessage = ObjectCallMessage<MessageType::ObserversRpc>;
// `index` is the channel the data was sent on (0 reliable, 1 unreliable).
using BehaviourDataMessage = ObjectCallMessage<MessageType::BehaviourData>;

struct BatchMessage {
    static constexpr MessageType kType = MessageType::Batch;
    std::vector<std::vector<std::uint8_t>> messages;  // each a whole encoded message (never a batch)
    template <class S> bool Serialize(S& s) {
        std::uint32_t count = std::uint32_t(messages.size());
        if (!serializeInt(s, count, 1u, kMaxBatchEntries)) return false;
        if constexpr (S::kReading) messages.resize(count);
        for (auto& m : messages)
            if (!serializeBlob(s, m, kMaxPayloadBytes)) return false;
        return true;
    }
};

struct PingMessage {
    static constexpr MessageType kType = MessageType::Ping;
    std::uint32_t clientTime = 0;  // the client's clock in microseconds (wrapping), echoed back
    template <class S> bool Serialize(S& s) { return serializeValue(s, clientTime); }
};

struct PongMessage {
    static constexpr MessageType kType = MessageType::Pong;
    std::uint32_t clientTime = 0;
    std::uint32_t serverTick = 0;
    template <class S> bool Serialize(S& s) { return serializeValue(s, clientTime) && serializeValue(s, serverTick); }
};

struct StatusRequestMessage {
    static constexpr MessageType kType = MessageType::StatusRequest;
    template <class S> bool Serialize(S&) { return true; }
};

struct StatusAnswerMessage {
    static constexpr MessageType kType = MessageType::StatusAnswer;
    ServerStatus status;
    template <class S> bool Serialize(S& s) {
        return serializeValue(s, status.clientCount) && serializeValue(s, status.tick) &&
               serializeFloat(s, status.tickMsP50) && serializeFloat(s, status.tickMsP99) &&
               serializeFloat(s, status.tickMsMax);
    }
};

// What a client whose protocol or scene does not match the server's is told (and shows).
inline constexpr const char* kVersionMismatchText = "Versi klien dan server berbeda";

struct RefusedMessage {
    static constexpr MessageType kType = MessageType::Refused;
    std::string reason;  // shown to the user
    template <class S> bool Serialize(S& s) { return serializeString(s, reason, 256); }
};

struct PoseSnapshotMessage {
    static constexpr MessageType kType = MessageType::PoseSnapshot;
    std::uint16_t sequence = 0;
    std::vector<PoseSnapshotEntry> entries;
    template <class S> bool Serialize(S& s) {
        return serializeInt(s, sequence, std::uint16_t(0), std::uint16_t(0xFFFF)) && serializePoseEntries(s, entries);
    }
};

struct PoseAckMessage {
    static constexpr MessageType kType = MessageType::PoseAck;
    std::uint16_t latest = 0;    // the newest snapshot received
    std::uint32_t earlier = 0;   // bit i: snapshot latest-1-i was received too
    template <class S> bool Serialize(S& s) {
        return serializeInt(s, latest, std::uint16_t(0), std::uint16_t(0xFFFF)) && serializeValue(s, earlier);
    }
};

using Message = std::variant<HelloMessage, WelcomeMessage, SpawnMessage, DespawnMessage, SyncVarsMessage,
                             ServerRpcMessage, ObserversRpcMessage, BehaviourDataMessage, BatchMessage, PingMessage,
                             PongMessage, StatusRequestMessage, StatusAnswerMessage, RefusedMessage, PoseSnapshotMessage,
                             PoseAckMessage>;

// The whole message with its type byte; empty when a field is out of its range (a caller's bug).
std::vector<std::uint8_t> encodeMessage(const Message& message);
template <class M>
std::vector<std::uint8_t> encode(const M& m) { return encodeMessage(Message(m)); }
// A message from exactly these bytes; nothing when the type is unknown, a field is out of range,
// the bytes end early, bytes are left over, or it is larger than kMaxMessageBytes. A batch must not
// hold another batch.
std::optional<Message> decodeMessage(std::span<const std::uint8_t> bytes);

// Packs encoded messages, in order, into batch packets of about kBatchTargetBytes and hands each to
// `send`; a message too big to share a packet is handed over alone and unwrapped. `messages` is emptied.
void packBatches(std::vector<std::vector<std::uint8_t>>& messages,
                 const std::function<void(std::span<const std::uint8_t>)>& send);

}  // namespace kampus::net
