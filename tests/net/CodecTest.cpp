// Table-driven vectors for the wire codec: each case is input bytes and the value it reads or a
// refusal; every refusal has an accepted twin one step inside the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/net/Messages.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/Rpc.h"

namespace kampus::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds hand-written bytes to the wire codec and checks which are read and which are refused, from
// single values up to whole messages and call arguments. Small helpers glue byte vectors together
// and run one reader over them; a read counts only if it succeeds and leaves no byte over. The
// tables go through loops that name the failing case in the trace. Later tests go the other way,
// encoding messages and arguments and decoding them again, and check the size limits on both sides
// of the boundary.
Bytes floatBytes(float f) {
    Bytes b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
}
// Joins the parts in the order given, so a case can reuse a valid header or message and vary one
// piece of it.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

template <class T>
std::optional<T> readInt(const Bytes& bytes, T min, T max) {
    ReadStream s(bytes);
    T v{};
    // A leftover byte counts as a refusal, so a reader that takes too few bytes for the range
    // fails even when its value is right.
    if (!serializeInt(s, v, min, max) || !s.atEnd()) return std::nullopt;
    return v;
}

TEST(CodecTest, IntegersAreReadWithTheirRange) {
    struct Case {
        const char* name;
        Bytes bytes;
        // Empty means that the bytes must be refused.
        std::optional<std::int64_t> expected;
    };
    // Range [-5, 300]: 306 values, two bytes of (value + 5), little-endian.
    const Case cases[] = {
        {"lowest", {0x00, 0x00}, -5},
        {"highest", {0x31, 0x01}, 300},
        {"one past the highest", {0x32, 0x01}, std::nullopt},
        {"far past", {0xFF, 0xFF}, std::nullopt},
        {"truncated", {0x31}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    // Values travel as their distance from the minimum: 0x31 0x01 is 0x0131 = 305, and 305 - 5 =
    // 300. One more, 306, would give 301 and is refused, although two bytes could hold it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = readInt<std::int32_t>(c.bytes, -5, 300);
        // Stops the test on a mismatch, so the expected value is never read when there is none.
        ASSERT_EQ(v.has_value(), c.expected.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.expected);
        }
    }
    // One byte when the range fits, the full width for full ranges.
    EXPECT_EQ(readInt<std::uint8_t>({10}, 0, 10), 10);
    // 11 fits the byte but not the range; the reader has to check the value and not rely on the
    // width.
    EXPECT_EQ(readInt<std::uint8_t>({11}, 0, 10), std::nullopt);
    // The largest offset, 0xFFFFFFFF, added to the minimum lands exactly on the maximum, so a full
    // range has no bit pattern to refuse.
    EXPECT_EQ(readInt<std::int32_t>({0xFF, 0xFF, 0xFF, 0xFF}, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    // Offset zero stands for the minimum, here the lowest 64-bit value.
    EXPECT_EQ(readInt<std::int64_t>(Bytes(8, 0x00), std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::min());
    // Narrow signed fields take their own width too (two bytes for ±32767, the top of the span refused).
    EXPECT_EQ(readInt<std::int16_t>({0xFE, 0xFF}, -32767, 32767), 32767);
    // 0xFFFE is 65534, and 65534 - 32767 = 32767, the maximum; 0xFFFF would give 32768, which is
    // outside the range and does not fit the type.
    EXPECT_EQ(readInt<std::int16_t>({0xFF, 0xFF}, -32767, 32767), std::nullopt);
    EXPECT_EQ(readInt<std::int8_t>({0x00}, -5, 5), -5);
    // 0x0B is 11, and 11 - 5 = 6, one past the maximum.
    EXPECT_EQ(readInt<std::int8_t>({0x0B}, -5, 5), std::nullopt);
}

TEST(CodecTest, WritingOutOfRangeFailsInsteadOfClamping) {
    Bytes out;
    WriteStream s(out);
    std::int32_t v = 11;
    EXPECT_FALSE(serializeInt(s, v, 0, 10));
    v = 10;
    EXPECT_TRUE(serializeInt(s, v, 0, 10));
    // A single byte shows that the failed write left nothing behind; a clamped 11 would have put a
    // second 10 in front.
    EXPECT_EQ(out, Bytes{10});
}

TEST(CodecTest, StringsFloatsAndRotations) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
    };
    // With a limit of 3 the length takes one byte, followed by that many characters.
    auto readString3 = [](const Bytes& b) {
        ReadStream s(b);
        std::string v;
        return serializeString(s, v, 3) && s.atEnd();
    };
    // The over-long case carries all four of its characters, so only the limit can refuse it; the
    // short one promises three and brings two.
    const Case strings[] = {
        {"at the limit", {3, 'a', 'b', 'c'}, true},
        {"over the limit", {4, 'a', 'b', 'c', 'd'}, false},
        {"shorter than its length", {3, 'a', 'b'}, false},
        {"empty", {0}, true},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readString3(c.bytes), c.accepted);
    }

    auto readFloat = [](const Bytes& b) {
        ReadStream s(b);
        float f = 0;
        return serializeFloat(s, f) && s.atEnd();
    };
    // Infinity and NaN are complete four-byte floats, so they are refused for their value and not
    // for their size.
    const Case floats[] = {
        {"largest finite", floatBytes(std::numeric_limits<float>::max()), true},
        {"infinity", floatBytes(std::numeric_limits<float>::infinity()), false},
        {"zero", floatBytes(0.f), true},
        {"nan", floatBytes(std::numeric_limits<float>::quiet_NaN()), false},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readFloat(c.bytes), c.accepted);
    }

    // With x, y and z at zero, the length of the rotation is simply w, which lets each case set it
    // directly.
    auto quat = [](float w) { return cat({floatBytes(0), floatBytes(0), floatBytes(0), floatBytes(w)}); };
    auto readQuat = [](const Bytes& b) {
        ReadStream s(b);
        Quat q;
        return serializeQuat(s, q) && s.atEnd();
    };
    // Rotations need not be exactly of unit length: the cases put the upper bound between 1.09 and
    // 1.11 and the lower one between 0.89 and 0.91. Zero has no direction at all and falls below
    // the lower bound.
    const Case rotations[] = {
        {"identity", quat(1.f), true},
        {"a little long", quat(1.09f), true},
        {"too long", quat(1.11f), false},
        {"a little short", quat(0.91f), true},
        {"too short", quat(0.89f), false},
        {"zero", quat(0.f), false},
    };
    for (const auto& c : rotations) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readQuat(c.bytes), c.accepted);
    }
}

TEST(CodecTest, MessagesDecodeWholeOrNotAtAll) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<MessageType> expected;
    };
    // The type byte and then id 7 in four little-endian bytes; the tick rate and the remaining
    // four bytes are added per case.
    const Bytes welcomeHead = {std::uint8_t(MessageType::Welcome), 7, 0, 0, 0};
    // Protocol version in two bytes, the scene digest in eight.
    const Bytes hello = cat({{1, 3, 0}, Bytes(8, 0xAB)});
    // The case past the last type takes Refused as the highest type number; if a type is added
    // above it, this case must move along. In the nested batch, the inner length 2 covers the
    // bytes 9, 0xFF, so the inner message is itself of type batch.
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"unknown type 0", {0}, std::nullopt},
        {"unknown type past the last", {std::uint8_t(MessageType::Refused) + 1}, std::nullopt},
        {"status request", {std::uint8_t(MessageType::StatusRequest)}, MessageType::StatusRequest},
        {"hello", hello, MessageType::Hello},
        {"hello cut short", Bytes(hello.begin(), hello.end() - 1), std::nullopt},
        {"hello with a byte left over", cat({hello, {0}}), std::nullopt},
        // Tick rate 1..240 travels as rate - 1 in one byte.
        {"welcome at 240 Hz", cat({welcomeHead, {239}, {0, 0, 0, 0}}), MessageType::Welcome},
        {"welcome at 241 Hz", cat({welcomeHead, {240}, {0, 0, 0, 0}}), std::nullopt},
        {"welcome with a negative id", {2, 0xFF, 0xFF, 0xFF, 0xFF, 29, 0, 0, 0, 0}, std::nullopt},
        // Object id 0xFFFFFFFE is the last valid one.
        {"despawn of the last id", {4, 0xFE, 0xFF, 0xFF, 0xFF}, MessageType::Despawn},
        {"despawn of no id", {4, 0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
        // Count 1 travels as 0; each inner message has a two-byte length.
        {"batch with a byte left over", cat({{9, 0, 11, 0}, hello, {0}}), std::nullopt},
        {"batch of one hello", cat({{9, 0, 11, 0}, hello}), MessageType::Batch},
        {"batch of none", {9, 0xFF}, std::nullopt},
        {"batch inside a batch", {9, 0, 2, 0, 9, 0xFF}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = decodeMessage(c.bytes);
        ASSERT_EQ(m.has_value(), c.expected.has_value());
        if (m) {
            // Asks the decoded alternative for its own type, so bytes decoded into the wrong kind
            // of message fail here.
            EXPECT_EQ(std::visit([](auto& x) { return std::decay_t<decltype(x)>::kType; }, *m), *c.expected);
        }
    }
}

TEST(CodecTest, PayloadsAndMessagesHaveSizeLimits) {
    // Builds the message by hand, since the boundary case needs a payload larger than the limit.
    // The fields must stay in the order the decoder reads them: object id, behaviour, index,
    // length, payload.
    auto rpcWith = [](std::size_t payload) {
        ServerRpcMessage m{5, 0, 1, Bytes(payload, 0xAB)};
        Bytes out{std::uint8_t(MessageType::ServerRpc)};
        WriteStream s(out, kMaxMessageBytes * 2);  // a hostile sender is not bound by our limits
        std::uint32_t length = std::uint32_t(m.payload.size());
        serializeObjectId(s, m.objectId);
        serializeInt(s, m.behaviour, std::uint8_t(0), std::uint8_t(255));
        serializeInt(s, m.index, std::uint8_t(0), std::uint8_t(255));
        serializeInt(s, length, 0u, 0xFFFFu);  // the width kMaxPayloadBytes needs
        s.bytes(m.payload.data(), m.payload.size());
        return out;
    };
    EXPECT_TRUE(decodeMessage(rpcWith(kMaxPayloadBytes)).has_value());
    // Differs from the accepted message only by one payload byte and the length that announces it.
    EXPECT_FALSE(decodeMessage(rpcWith(kMaxPayloadBytes + 1)).has_value());
    Bytes huge(kMaxMessageBytes + 1, 0);
    // A valid type in front, so the refusal cannot be blamed on an unknown message.
    huge[0] = std::uint8_t(MessageType::StatusRequest);
    EXPECT_FALSE(decodeMessage(huge).has_value());
}

TEST(CodecTest, EveryMessageRoundTripsAndMeasuresItsOwnSize) {
    SpawnMessage spawn{NetworkObject::kFirstSpawnedId, 3, false, {1, 2, 3}, Quat::euler(0, 45, 0), {9, 8, 7}};
    // A new message type needs an entry here to be covered. The batch's first inner message, {1,
    // 1, 0}, is too short for a hello, so this case also expects a batch to decode without its
    // contents being decoded.
    const std::vector<Message> messages = {
        HelloMessage{3, 0x0123456789ABCDEFull},
        WelcomeMessage{12, 30, 999},
        spawn,
        DespawnMessage{77},
        SyncVarsMessage{4, {0, 0, 5, 0, 0, 0}},
        ServerRpcMessage{1, 2, 3, {4, 5}},
        ObserversRpcMessage{1, 2, 3, {}},
        BehaviourDataMessage{1, 0, 1, {1}},
        BatchMessage{{{1, 1, 0}, {10, 0, 0, 0, 0}}},
        PingMessage{123456},
        RefusedMessage{kVersionMismatchText},
        PongMessage{123456, 42},
        StatusRequestMessage{},
        StatusAnswerMessage{{3, 100, 0.5f, 1.5f, 2.5f}},
    };
    for (const auto& m : messages) {
        const Bytes bytes = encodeMessage(m);
        ASSERT_FALSE(bytes.empty());
        auto back = decodeMessage(bytes);
        ASSERT_TRUE(back.has_value()) << "type " << int(bytes[0]);
        EXPECT_EQ(back->index(), m.index());
        // Comparing the bytes of a second encoding covers all fields that travel, without needing
        // an equality operator on each message.
        EXPECT_EQ(encodeMessage(*back), bytes);
        MeasureStream measure;
        // Takes a copy, because the messages in the list are const and Serialize also serves for
        // reading.
        std::visit([&](auto x) { x.Serialize(measure); }, m);
        // The type byte is written outside Serialize, hence the 1: a status request measures 0 and
        // encodes to one byte.
        EXPECT_EQ(measure.size() + 1, bytes.size());
    }
}

TEST(CodecTest, CallArgumentsMustFillTheirPayloadExactly) {
    Bytes payload;
    // The explicit types matter: the encoding follows the argument types, and the tuple below must
    // list the same ones in the same order.
    ASSERT_TRUE(detail::encodeArgs(payload, std::string("hi"), std::int32_t(-3), Vec3{1, 2, 3}));
    std::tuple<std::string, std::int32_t, Vec3> args;
    ASSERT_TRUE(detail::decodeArgs(payload, args));
    EXPECT_EQ(std::get<0>(args), "hi");
    EXPECT_EQ(std::get<1>(args), -3);
    EXPECT_EQ(std::get<2>(args), Vec3(1, 2, 3));

    Bytes longer = payload;
    longer.push_back(0);
    EXPECT_FALSE(detail::decodeArgs(longer, args));
    // Drops the last byte of the vector, so the string and the integer are still whole and only
    // the final argument is cut.
    Bytes shorter(payload.begin(), payload.end() - 1);
    EXPECT_FALSE(detail::decodeArgs(shorter, args));

    // A string of exactly the limit goes; one byte more is not even sent.
    Bytes big;
    EXPECT_TRUE(detail::encodeArgs(big, std::string(kMaxStringBytes, 'x')));
    Bytes tooBig;
    EXPECT_FALSE(detail::encodeArgs(tooBig, std::string(kMaxStringBytes + 1, 'x')));
}

}  // namespace
}  // namespace kampus::net
