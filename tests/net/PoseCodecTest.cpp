// Table-driven vectors for the quantised transform: what each flag, position and rotation field
// accepts and refuses (every refusal next to its accepted twin), and what survives a round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/net/PoseCodec.h"

namespace kampus::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Low byte first, and only the low 16 bits are kept: 16384 is 0x4000 and becomes 0x00, 0x40.
Bytes u16(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8)}; }
// A signed field of [-32767, 32767] travels as value + 32767.
Bytes small(int v) { return u16(std::uint32_t(v + 32767)); }
Bytes relative(int x, int y, int z) { return cat({small(x), small(y), small(z)}); }
// An int32 field travels as value - INT32_MIN.
Bytes absolute(std::int32_t v) {
    // Flipping the top bit equals subtracting INT32_MIN modulo 2^32, without signed overflow.
    // INT32_MIN becomes 0, 0 becomes 0x80000000 and INT32_MAX becomes 0xFFFFFFFF.
    const std::uint32_t u = std::uint32_t(v) ^ 0x80000000u;
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

// The origin is held in centimetres, while poses are in metres, so this one stands at (10, 0, -5).
const PoseOrigin kOrigin{true, 1000, 0, -500};

// A pose counts as read only if the codec accepts it and no byte is left, so a valid pose with
// something behind it is refused too.
std::optional<std::pair<Vec3, Quat>> readPose(const Bytes& bytes, const PoseOrigin& origin) {
    ReadStream s(bytes);
    Vec3 p;
    Quat q;
    if (!serializePose(s, p, q, origin) || !s.atEnd()) return std::nullopt;
    return std::pair{p, q};
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the result is 1 when the rotations are equal.
float sameRotation(Quat a, Quat b) { return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); }

TEST(PoseCodecTest, FieldsAreReadWithTheirRanges) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
        // Rows that say nothing about the origin get a valid one, so a refusal there has another
        // cause.
        PoseOrigin origin = kOrigin;
    };
    const Bytes zero3 = relative(0, 0, 0);
    // The first byte holds the flags: 1 marks a relative position and 2 a full rotation in place
    // of a two-byte yaw. A full rotation is the index of the left-out component, then the other
    // three. The raw value 65535 stands for 65535 - 32767 = 32768, one past the range. A component
    // of 32767 is 1/√2, so two of them have squares summing to 1, which leaves 0 for the fourth,
    // while three sum to 1.5.
    const Case cases[] = {
        {"yaw, relative position", cat({{1}, zero3, u16(0)}), true},
        {"yaw, absolute position", cat({{0}, absolute(INT32_MIN), absolute(0), absolute(INT32_MAX), u16(0xFFFF)}), true},
        {"every known flag", cat({{3}, zero3, {3}, small(0), small(0), small(0)}), true},
        {"an unknown flag", cat({{4}, zero3, {3}, small(0), small(0), small(0)}), false},
        {"relative at +32767 cm", cat({{1}, relative(32767, -32767, 0), u16(0)}), true},
        {"relative past +32767 cm", cat({{1}, u16(65535), small(0), small(0), u16(0)}), false},
        {"relative with an origin", cat({{1}, zero3, u16(0)}), true, PoseOrigin{true, 0, 0, 0}},
        {"relative with no origin", cat({{1}, zero3, u16(0)}), false, PoseOrigin{}},
        {"left-out component 3", cat({{3}, zero3, {3}, small(0), small(0), small(0)}), true},
        {"left-out component 4", cat({{3}, zero3, {4}, small(0), small(0), small(0)}), false},
        {"component at +32767", cat({{3}, zero3, {0}, small(32767), small(0), small(0)}), true},
        {"component at -32768", cat({{3}, zero3, {0}, u16(65535), small(0), small(0)}), false},
        {"squares summing to one", cat({{3}, zero3, {3}, small(32767), small(32767), small(0)}), true},
        {"squares summing past one", cat({{3}, zero3, {3}, small(32767), small(32767), small(32767)}), false},
        {"cut short", cat({{1}, zero3, {0}}), false},
        {"a byte left over", cat({{1}, zero3, u16(0), {0}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPose(c.bytes, c.origin).has_value(), c.accepted);
    }
}

TEST(PoseCodecTest, RelativePositionsCountFromTheOrigin) {
    // Worked in centimetres: 1000 + 250 = 1250 gives 12.5 m, 0 - 100 gives -1 m, and -500 + 32767
    // = 32267 gives 322.67 m. The yaw 16384 is a quarter of 65536, so 90 degrees.
    auto pose = readPose(cat({{1}, relative(250, -100, 32767), u16(16384)}), kOrigin);
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->first, Vec3(12.5f, -1.f, 322.67f));
    EXPECT_NEAR(sameRotation(pose->second, Quat::euler(0, 90, 0)), 1.f, 1e-6f);
}

TEST(PoseCodecTest, TransformsRoundTripAtTheirResolution) {
    struct Case {
        const char* name;
        Vec3 position;
        Quat rotation;
        std::size_t bytes;  // flags, position, rotation
    };
    // The sizes show which form the writer chose. A relative position takes 6 bytes and reaches
    // 327.67 m from the origin on each axis; beyond that it takes 12. A turn about the vertical
    // axis alone takes 2 bytes, even when the quaternion is negated, and any tilt takes 1 + 3 * 2
    // = 7.
    const Case cases[] = {
        {"near the origin, turned", {12.34f, 0, -3.21f}, Quat::euler(0, 90, 0), 1 + 6 + 2},
        {"turned the other way round", {10, 0, -5}, Quat::euler(0, -135, 0), 1 + 6 + 2},
        {"the same turn as its negative", {10, 0, -5}, Quat{0, -0.7071068f, 0, -0.7071068f}, 1 + 6 + 2},
        {"far from the origin", {-5000.25f, 2, 700}, Quat::euler(0, 10, 0), 1 + 12 + 2},
        {"tilted", {10, 1, -5}, Quat::euler(30, 45, 10), 1 + 6 + 7},
        {"upside down", {10, 1, -5}, Quat::euler(180, 0, 0), 1 + 6 + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        WriteStream w(out);
        // The codec takes its arguments by non-const reference because the same function also
        // reads, so it works on copies and the case stays intact for the comparison.
        Vec3 p = c.position;
        Quat q = c.rotation;
        ASSERT_TRUE(serializePose(w, p, q, kOrigin));
        EXPECT_EQ(out.size(), c.bytes);
        auto back = readPose(out, kOrigin);
        ASSERT_TRUE(back);
        // These positions are whole centimetres, so what remains is float rounding, and the
        // tolerance is just over half a centimetre.
        EXPECT_LE(Vec3::distance(back->first, c.position), 0.006f);
        EXPECT_GT(sameRotation(back->second, c.rotation), 0.99999f);
    }
}

TEST(PoseCodecTest, TransformsTheWireCannotCarryAreNotWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An absolute position is an int32 in centimetres, which ends at about 21 475 km: 2.1e9 cm
    // fits and 2.2e9 does not. The first row also shows that a default rotation is accepted, so
    // the next two are refused for their position. An all-zero quaternion has no length and cannot
    // be normalised to a rotation.
    const struct {
        const char* name;
        Vec3 position;
        Quat rotation;
        bool written;
    } cases[] = {
        {"21 000 km out", {2.1e7f, 0, 0}, Quat{}, true},
        {"22 000 km out", {2.2e7f, 0, 0}, Quat{}, false},
        {"not a number", {nan, 0, 0}, Quat{}, false},
        {"no rotation", {0, 0, 0}, Quat{0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        WriteStream w(out);
        Vec3 p = c.position;
        Quat q = c.rotation;
        // Only the result is checked, so nothing here promises that the buffer stays empty after a
        // refusal.
        EXPECT_EQ(serializePose(w, p, q, kOrigin), c.written);
    }
}

}  // namespace
}  // namespace kampus::net
