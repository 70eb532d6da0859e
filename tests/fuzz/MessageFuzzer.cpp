// libFuzzer target of the message decoder: whatever bytes arrive, decoding never crashes, and what
// it accepts re-encodes to exactly the same bytes (a strict decoder has one spelling per message).
// Call arguments inside accepted calls go through the argument decoders the server uses.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/Messages.h"
#include "platform/net/Rpc.h"

using namespace kampus;
using namespace kampus::net;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void decodeArguments(std::span<const std::uint8_t> payload) {
    std::tuple<std::string, std::string> chat;
    std::tuple<std::int32_t, std::int32_t, float, float> avatar;
    std::tuple<Vec3, Quat, std::uint32_t> pose;
    std::tuple<bool, std::int64_t> flags;
    detail::decodeArgs(payload, chat);
    detail::decodeArgs(payload, avatar);
    detail::decodeArgs(payload, pose);
    detail::decodeArgs(payload, flags);
}

void inspect(std::span<const std::uint8_t> bytes, int depth) {
    auto message = decodeMessage(bytes);
    if (!message) return;
    const auto again = encodeMessage(*message);
    check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
    if (auto* rpc = std::get_if<ServerRpcMessage>(&*message)) decodeArguments(rpc->payload);
    if (auto* batch = std::get_if<BatchMessage>(&*message)) {
        check(depth == 0);
        for (auto& inner : batch->messages) inspect(inner, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    inspect({data, size}, 0);
    return 0;
}
