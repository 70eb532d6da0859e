/*
 * Builds a quaternion from a viewing direction and reads angles back out of one, using the axes
 * and rotation order set by Quat.
 */
#include "platform/engine/Math.h"

#include <algorithm>

namespace kampus {

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    const Vec3 f = dir.normalized();
    // normalized() returns length 1 or zero, so 0.5 cleanly separates the two; a zero direction
    // gives no rotation.
    if (f.length() < 0.5f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.length() < 0.5f) r = Vec3::right();
    const Vec3 u = Vec3::cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is large enough to divide by, keeping s away
    // from zero. No rotation has trace 3, so s = 4 and w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

float Quat::yawDegrees() const {
    const Vec3 f = *this * Vec3::forward();
    return std::atan2(f.x, f.z) * 180.f / 3.14159265358979f;
}

Vec3 Quat::eulerDegrees() const {
    // q = yaw(y) * pitch(x) * roll(z).
    constexpr float kDeg = 180.f / 3.14159265358979f;
    // Rounding can push the value slightly past 1, where asin would return NaN.
    const float sinPitch = std::clamp(2 * (w * x - y * z), -1.f, 1.f);
    const float pitch = std::asin(sinPitch);
    const float yaw = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    const float roll = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    auto wrap = [&](float radians) {
        // fmod keeps the sign, so negative angles are lifted by a full turn: -30 becomes 330.
        const float d = std::fmod(radians * kDeg, 360.f);
        return d < 0 ? d + 360.f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace kampus
