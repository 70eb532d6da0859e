/*
 * Turns a Message into bytes and back, and groups encoded messages into packets. Both directions
 * run the same Serialize template of the message struct, so the field order cannot differ between
 * them. The type byte stands outside Serialize: encoding writes it first, decoding uses it to
 * choose the struct and starts the stream behind it. Packing works on bytes that are already
 * encoded and wraps them in a message of its own.
 */
#include "platform/net/Messages.h"

namespace kampus::net {
namespace {

// Reads into a local M and assigns `out` only on success, so a half-read message never reaches it.
template <class M>
bool decodeAs(ReadStream& s, Message& out) {
    M m;
    if (!m.Serialize(s)) return false;
    out = std::move(m);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeMessage(const Message& message) {
    std::vector<std::uint8_t> out;
    WriteStream s(out);
    const bool ok = std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            std::uint8_t type = std::uint8_t(M::kType);
            // Serialize reads or writes through one non-const function; writing leaves `m` unchanged.
            return s.bytes(&type, 1) && const_cast<M&>(m).Serialize(s);
        },
        message);
    // A failed Serialize can leave the type byte and some fields behind; clearing them makes empty
    // the one sign of failure.
    if (!ok) out.clear();
    return out;
}

std::optional<Message> decodeMessage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxMessageBytes) return std::nullopt;
    ReadStream s(bytes.subspan(1));
    Message out;
    bool ok = false;
    // The enum has a fixed underlying type, so casting any byte is defined and unknown values
    // reach the default.
    switch (MessageType(bytes[0])) {
        case MessageType::Hello: ok = decodeAs<HelloMessage>(s, out); break;
        case MessageType::Welcome: ok = decodeAs<WelcomeMessage>(s, out); break;
        case MessageType::Spawn: ok = decodeAs<SpawnMessage>(s, out); break;
        case MessageType::Despawn: ok = decodeAs<DespawnMessage>(s, out); break;
        case MessageType::SyncVars: ok = decodeAs<SyncVarsMessage>(s, out); break;
        case MessageType::ServerRpc: ok = decodeAs<ServerRpcMessage>(s, out); break;
        case MessageType::ObserversRpc: ok = decodeAs<ObserversRpcMessage>(s, out); break;
        case MessageType::BehaviourData: ok = decodeAs<BehaviourDataMessage>(s, out); break;
        case MessageType::Batch: {
            ok = decodeAs<BatchMessage>(s, out);
            // Inner messages are decoded by the receiver one by one; here they only must not nest.
            if (ok)
                for (auto& inner : std::get<BatchMessage>(out).messages)
                    if (inner.empty() || MessageType(inner[0]) == MessageType::Batch) ok = false;
            break;
        }
        case MessageType::Ping: ok = decodeAs<PingMessage>(s, out); break;
        case MessageType::Pong: ok = decodeAs<PongMessage>(s, out); break;
        case MessageType::StatusRequest: ok = decodeAs<StatusRequestMessage>(s, out); break;
        case MessageType::StatusAnswer: ok = decodeAs<StatusAnswerMessage>(s, out); break;
        case MessageType::Refused: ok = decodeAs<RefusedMessage>(s, out); break;
        case MessageType::PoseSnapshot: ok = decodeAs<PoseSnapshotMessage>(s, out); break;
        case MessageType::PoseAck: ok = decodeAs<PoseAckMessage>(s, out); break;
        default: return std::nullopt;
    }
    if (!ok || !s.atEnd()) return std::nullopt;
    return out;
}

void packBatches(std::vector<std::vector<std::uint8_t>>& messages,
                 const std::function<void(std::span<const std::uint8_t>)>& send) {
    BatchMessage batch;
    std::size_t bytes = 0;
    auto sendBatch = [&] {
        // A batch must hold at least one entry to encode; without this, `send` would be handed
        // empty bytes when the first message is a big one.
        if (batch.messages.empty()) return;
        send(encode(batch));
        batch.messages.clear();
        bytes = 0;
    };
    for (auto& m : messages) {
        constexpr std::size_t kEntryOverhead = 4;  // the length of a blob
        // A message that fills a packet by itself goes as it is, in its place in the order.
        if (m.size() + kEntryOverhead > kBatchTargetBytes) {
            sendBatch();
            send(m);
            continue;
        }
        // With three messages of 500 bytes, two make 1008; the third would make 1512, over 1100,
        // so the pair is sent and the third starts a new batch at 504.
        if (bytes + m.size() + kEntryOverhead > kBatchTargetBytes || batch.messages.size() >= kMaxBatchEntries) sendBatch();
        // Counted before the move below, which takes the contents of `m`.
        bytes += m.size() + kEntryOverhead;
        batch.messages.push_back(std::move(m));
    }
    sendBatch();
    messages.clear();
}

}  // namespace kampus::net
