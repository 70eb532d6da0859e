#include "platform/engine/Math.h"

#include <algorithm>

namespace kampus {

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    const Vec3 f = dir.normalized();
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

Vec3 Quat::eulerAngles() const {
    constexpr float k = 180.f / 3.14159265358979f;
    // The rotation matrix entries that euler()'s order (z, then x, then y) leaves readable.
    const float m12 = 2 * (y * z - w * x);
    const float pitch = std::asin(std::clamp(-m12, -1.f, 1.f));
    if (std::abs(m12) > 0.99999f) {
        const float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
        return {pitch * k, std::atan2(-m20, m00) * k, 0};
    }
    const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    return {pitch * k, std::atan2(m02, m22) * k, std::atan2(m10, m11) * k};
}

}  // namespace kampus
