/*
 * Converts a transform to small integers and back. quantise picks the encoding, absolute or
 * relative position and yaw or smallest three, and records it in the flags that restore follows.
 * Both need the same origin, or a relative position lands elsewhere. Failure is reported by
 * returning false: quantise may then leave its output half filled, while restore leaves position
 * and rotation untouched.
 */
#include "platform/net/PoseCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kampus::net::pose {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kSqrtHalf = 0.70710678f;  // no left-out component of a unit quaternion is larger
// Below this the x and z of a unit quaternion count as zero: the rotation is a pure turn.
constexpr float kPureYawEpsilon = 1e-4f;
// The squares of the three sent components may sum a little past one from rounding, no more.
constexpr float kUnitSlack = 1e-3f;

// Refuses NaN, infinite and near-zero quaternions, which have no usable direction to scale to
// length one.
bool normalised(Quat q, Quat& out) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!std::isfinite(n) || n < 1e-6f) return false;
    out = {q.x / n, q.y / n, q.z / n, q.w / n};
    return true;
}

}  // namespace

bool toCentimetres(float metres, std::int32_t& cm) {
    const double v = std::round(double(metres) * 100.0);
    // Checked before the cast, since converting an out-of-range double to an integer is undefined.
    // The limit is about 21,474 km either way.
    if (!std::isfinite(v) || v < double(std::numeric_limits<std::int32_t>::min()) ||
        v > double(std::numeric_limits<std::int32_t>::max()))
        return false;
    cm = std::int32_t(v);
    return true;
}

PoseOrigin originAt(Vec3 position) {
    PoseOrigin o;
    o.known = toCentimetres(position.x, o.x) && toCentimetres(position.y, o.y) && toCentimetres(position.z, o.z);
    // A failure on y or z leaves the earlier axes filled in, so all are reset.
    if (!o.known) o = {};
    return o;
}

bool quantise(Vec3 position, Quat rotation, const PoseOrigin& origin, Quantised& out) {
    out = {};
    std::int32_t cm[3];
    if (!(toCentimetres(position.x, cm[0]) && toCentimetres(position.y, cm[1]) && toCentimetres(position.z, cm[2])))
        return false;
    const std::int32_t base[3] = {origin.x, origin.y, origin.z};
    // One flag covers all three axes, so a single axis more than 327.67 m from the origin makes
    // the whole position absolute. With origin 1000 and 1250 cm, 250 is sent. The subtraction is
    // 64-bit because two int32 values can differ by more than an int32 holds.
    bool relative = origin.known;
    for (int i = 0; i < 3; ++i)
        relative = relative && std::abs(std::int64_t(cm[i]) - base[i]) <= kMaxComponent;
    for (int i = 0; i < 3; ++i) out.position[i] = relative ? std::int32_t(std::int64_t(cm[i]) - base[i]) : cm[i];
    if (relative) out.flags |= kRelativePosition;

    Quat q;
    if (!normalised(rotation, q)) return false;
    if (std::abs(q.x) <= kPureYawEpsilon && std::abs(q.z) <= kPureYawEpsilon) {
        // atan2 gives half the turn. For y = w = 0.7071 it is π/4, so the angle is π/2 and 16384
        // steps are sent.
        double angle = 2.0 * std::atan2(double(q.y), double(q.w));  // (-2π, 2π]
        if (angle < 0) angle += kTwoPi;  // the same rotation, counted one turn on
        const long steps = std::lround(angle / kTwoPi * 65536.0);
        // An angle just under a full turn can round to 65536, which wraps to 0, the same rotation.
        out.yaw = std::uint16_t(steps & 0xFFFF);
        return true;
    }
    out.flags |= kFullRotation;
    const float c[4] = {q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(c[i]) > std::abs(c[largest])) largest = i;
    // q and -q are the same rotation: send the one whose left-out component is positive.
    const float sign = c[largest] < 0 ? -1.f : 1.f;
    out.largest = std::uint8_t(largest);
    for (int i = 0, k = 0; i < 4; ++i) {
        if (i == largest) continue;
        // Dividing by the largest possible value uses the whole int16 range: 0.5 becomes 23170.
        // The clamp below absorbs rounding past the end.
        const float scaled = std::round(sign * c[i] / kSqrtHalf * float(kMaxComponent));
        out.three[k++] = std::int16_t(std::max(-float(kMaxComponent), std::min(float(kMaxComponent), scaled)));
    }
    return true;
}

bool restore(const Quantised& in, const PoseOrigin& origin, Vec3& position, Quat& rotation) {
    const bool relative = in.flags & kRelativePosition;
    if (relative && !origin.known) return false;
    const std::int32_t base[3] = {origin.x, origin.y, origin.z};
    float p[3];
    for (int i = 0; i < 3; ++i) {
        // Summed in 64 bits, as an origin near the int32 limit plus an offset could overflow.
        const std::int64_t cm = relative ? std::int64_t(base[i]) + in.position[i] : std::int64_t(in.position[i]);
        p[i] = float(double(cm) / 100.0);
    }
    if (!(in.flags & kFullRotation)) {
        const double half = double(in.yaw) / 65536.0 * kTwoPi / 2;
        position = {p[0], p[1], p[2]};
        rotation = {0, float(std::sin(half)), 0, float(std::cos(half))};
        return true;
    }
    float c[4];
    float sum = 0;
    for (int i = 0, k = 0; i < 4; ++i) {
        if (i == in.largest) continue;
        c[i] = float(in.three[k++]) / float(kMaxComponent) * kSqrtHalf;
        sum += c[i] * c[i];
    }
    // Each component alone may reach 0.7071, so three at the maximum would sum to 1.5, which no
    // unit quaternion has.
    if (sum > 1.f + kUnitSlack) return false;
    // The positive root is right because the writer flipped signs to make this component positive.
    // The max covers a sum slightly over one, whose root would be NaN.
    c[in.largest] = std::sqrt(std::max(0.f, 1.f - sum));
    Quat q;
    if (!normalised({c[0], c[1], c[2], c[3]}, q)) return false;
    position = {p[0], p[1], p[2]};
    rotation = q;
    return true;
}

}  // namespace kampus::net::pose
