// The quantised transform on the wire: a flags byte, the position in centimetres (int16 from the
// object's origin when it is near it, else int32 absolute), the rotation as a uint16 yaw when it is a
// pure turn about the vertical, else a smallest-three quaternion. About 9 bytes instead of 28.
//
// Trap: reading refuses (never clamps) unknown flags, a relative position with no origin, a
// smallest-three index past 3, a component of -32768 and components whose squares sum past one.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/net/Stream.h"

namespace kampus::net {

// Where relative positions count from, in centimetres. Fixed per object and sent with its spawn
// state, so every copy decodes the same relative position the same way.
struct PoseOrigin {
    bool known = false;
    std::int32_t x = 0, y = 0, z = 0;
};

namespace pose {

constexpr std::uint8_t kRelativePosition = 1;  // flags: 3 × int16 cm from the origin
constexpr std::uint8_t kFullRotation = 2;      // flags: smallest three instead of the yaw
constexpr std::uint8_t kAllFlags = kRelativePosition | kFullRotation;
constexpr std::int32_t kMaxComponent = 32767;  // int16 range used symmetrically
// The fields of a pose, for encodings that send only some of them.
constexpr std::uint8_t kFieldX = 1, kFieldY = 2, kFieldZ = 4, kFieldRotation = 8, kAllFields = 15;

// Metres to whole centimetres; false when not finite or beyond the int32 range.
bool toCentimetres(float metres, std::int32_t& cm);
// The origin at this position (unknown when the position cannot be quantised).
PoseOrigin originAt(Vec3 position);

// What the writer decided and the reader got, before it is turned back into a transform.
struct Quantised {
    std::uint8_t flags = 0;
    std::int32_t position[3] = {};  // absolute, or relative to the origin
    std::uint16_t yaw = 0;          // 65536 steps a full turn
    std::uint8_t largest = 0;       // smallest three: which component was left out
    std::int16_t three[3] = {};
};

// False when the transform cannot be put on the wire (not finite, too far out).
bool quantise(Vec3 position, Quat rotation, const PoseOrigin& origin, Quantised& out);
// False when the fields do not make a transform (see the trap above).
bool restore(const Quantised& in, const PoseOrigin& origin, Vec3& position, Quat& rotation);

}  // namespace pose

// The fields of a quantised pose that `fields` names (bits: x, y, z, rotation), in the encoding its
// flags choose. Shared by whole poses and by snapshot entries that send only what changed.
template <class S>
bool serializePoseFields(S& s, pose::Quantised& q, std::uint8_t fields) {
    const bool relative = q.flags & pose::kRelativePosition;
    const std::int32_t limit = relative ? pose::kMaxComponent : std::numeric_limits<std::int32_t>::max();
    const std::int32_t low = relative ? -limit : std::numeric_limits<std::int32_t>::min();
    for (int i = 0; i < 3; ++i)
        if ((fields & (1 << i)) && !serializeInt(s, q.position[i], low, limit)) return false;
    if (!(fields & pose::kFieldRotation)) return true;
    if (!(q.flags & pose::kFullRotation)) return serializeInt(s, q.yaw, std::uint16_t(0), std::uint16_t(0xFFFF));
    if (!serializeInt(s, q.largest, std::uint8_t(0), std::uint8_t(3))) return false;
    for (auto& c : q.three)
        if (!serializeInt(s, c, std::int16_t(-pose::kMaxComponent), std::int16_t(pose::kMaxComponent))) return false;
    return true;
}

template <class S>
bool serializeQuantisedPose(S& s, pose::Quantised& q) {
    return serializeInt(s, q.flags, std::uint8_t(0), pose::kAllFlags) && serializePoseFields(s, q, pose::kAllFields);
}

// One template for writing and reading a transform against `origin`.
template <class S>
bool serializePose(S& s, Vec3& position, Quat& rotation, const PoseOrigin& origin) {
    pose::Quantised q;
    if constexpr (S::kWriting) {
        if (!pose::quantise(position, rotation, origin, q)) return false;
    }
    if (!serializeQuantisedPose(s, q)) return false;
    if constexpr (S::kReading) return pose::restore(q, origin, position, rotation);
    return true;
}

template <class S>
bool serializeOrigin(S& s, PoseOrigin& o) {
    return serializeBool(s, o.known) && serializeValue(s, o.x) && serializeValue(s, o.y) && serializeValue(s, o.z);
}

}  // namespace kampus::net
