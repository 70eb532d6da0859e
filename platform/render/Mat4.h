// 4x4 matrices for the renderer, column-major as OpenGL reads them. The world is left-handed with y
// up and z forward (an unrotated camera looks along +z); perspective() maps that view to GL clip space.
#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace kampus::render {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Mat4 identity();
    // Translation * rotation * scale: an object's world transform.
    static Mat4 trs(Vec3 translation, Quat rotation, Vec3 scale);
    // The view of a camera placed at `eye` with `rotation` (the inverse of its rigid transform).
    static Mat4 view(Vec3 eye, Quat rotation);
    // Vertical field of view in degrees; depth in [near, far] maps to NDC z in [-1, 1].
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // A box of 2*halfWidth x 2*halfHeight across the view, depth [near, far] to NDC z in [-1, 1].
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    float& at(int row, int column) { return m[std::size_t(column * 4 + row)]; }
    float at(int row, int column) const { return m[std::size_t(column * 4 + row)]; }
};

// The matrix that turns object normals to world normals for a rotation and a (possibly uneven)
// scale: rotation * scale⁻¹, as nine column-major floats. Zero scale axes are treated as 1.
std::array<float, 9> normalMatrix(Quat rotation, Vec3 scale);

}  // namespace kampus::render
