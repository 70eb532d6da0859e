/*
 * Builds the matrices that take a point from object space to clip space, for column vectors, so in
 * projection * view * trs the rightmost factor acts first. The builders that take a rotation share
 * rotationColumns, which turns the quaternion into the three axes it produces. Each builder starts
 * from an all-zero Mat4 and writes the cells it needs, so a cell left out stays 0.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace kampus::render {
namespace {

// Columns of the rotation matrix of a unit quaternion.
void rotationColumns(Quat q, Vec3& c0, Vec3& c1, Vec3& c2) {
    c0 = q * Vec3::right();
    c1 = q * Vec3::up();
    c2 = q * Vec3::forward();
}

}  // namespace

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Vec3 c[3];
    rotationColumns(q, c[0], c[1], c[2]);
    const float scale[3] = {s.x, s.y, s.z};
    Mat4 r;
    for (int col = 0; col < 3; ++col) {
        r.at(0, col) = c[col].x * scale[col];
        r.at(1, col) = c[col].y * scale[col];
        r.at(2, col) = c[col].z * scale[col];
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::view(Vec3 eye, Quat q) {
    // Inverse of a rotation is its transpose: the camera axes become the rows.
    Vec3 c[3];
    rotationColumns(q, c[0], c[1], c[2]);
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = c[row].x;
        r.at(row, 1) = c[row].y;
        r.at(row, 2) = c[row].z;
        // Minus the eye's coordinate along this camera axis, which puts the eye itself at the
        // origin of view space.
        r.at(row, 3) = -Vec3::dot(c[row], eye);
    }
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    // Dividing by 360 instead of 180 halves the angle while converting to radians: 90 degrees
    // gives 1 / tan(45 degrees) = 1.
    const float f_ = 1.f / std::tan(fovYDegrees * 3.14159265358979f / 360.f);
    Mat4 r;
    r.at(0, 0) = f_ / (aspect > 0 ? aspect : 1);
    r.at(1, 1) = f_;
    // View z is positive in front of the camera, so clip w = +z and no axis is flipped.
    r.at(2, 2) = (f + n) / (f - n);
    // With n = 1 and f = 3 clip z is 2z - 3, then divided by w = z: z = 1 gives -1 and z = 3 gives
    // 1. n and f must differ.
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    return r;
}

Mat4 Mat4::orthographic(float hw, float hh, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1 / hw;
    r.at(1, 1) = 1 / hh;
    r.at(2, 2) = 2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * in[k];
    return {out[0], out[1], out[2], out[3]};
}

std::array<float, 9> normalMatrix(Quat q, Vec3 s) {
    Vec3 c[3];
    rotationColumns(q, c[0], c[1], c[2]);
    const float scale[3] = {s.x, s.y, s.z};
    std::array<float, 9> r{};
    for (int col = 0; col < 3; ++col) {
        // Dividing by the scale keeps normals perpendicular to stretched faces: an x scale of 2
        // turns (1, 1, 0) into (0.5, 1, 0). The result is not unit length, so the shader
        // normalizes it.
        const float inv = std::fabs(scale[col]) > 1e-6f ? 1.f / scale[col] : 1.f;
        r[std::size_t(col * 3 + 0)] = c[col].x * inv;
        r[std::size_t(col * 3 + 1)] = c[col].y * inv;
        r[std::size_t(col * 3 + 2)] = c[col].z * inv;
    }
    return r;
}

}  // namespace kampus::render
