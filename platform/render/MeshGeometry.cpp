/*
 * Generates vertices and triangle indices for the basic shapes in two ways. Flat shapes are put
 * together from face(), while round ones describe a bottom-to-top outline that revolve() sweeps
 * around the y axis, with disc() closing the cylinder's ends. The helpers append to one
 * MeshGeometry, so each takes the current vertex count as its base before pushing, and its indices
 * stay right whatever was added earlier.
 */
#include "platform/render/MeshGeometry.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace kampus::render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 32;  // around the vertical axis of round shapes

// A point of a round shape's outline in the (radius, height) half-plane, with its outward normal.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Splits the quad along its a-c diagonal, so the four corners must be given in order around the
// edge; a crossed order would give overlapping triangles.
void addQuad(MeshGeometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// Turns an outline (bottom to top) around the y axis.
void revolve(MeshGeometry& g, const std::vector<ProfilePoint>& profile) {
    const auto base = std::uint32_t(g.vertices.size());
    const std::size_t rows = profile.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[i];
        // Spaced by row number, not by height, and it needs at least two rows to avoid dividing by
        // zero. The capsule has 18 rows, so its tall straight side gets only 1/17 of the picture.
        const float v = 1.f - float(i) / float(rows - 1);
        // Runs one step past the last segment: the 33rd vertex sits where the first does but has u
        // = 1 instead of 0, so the picture does not run backwards across the seam.
        for (int j = 0; j <= kSegments; ++j) {
            const float a = 2 * kPi * float(j) / float(kSegments);
            const float c = std::cos(a), s = std::sin(a);
            g.vertices.push_back({p.r * c, p.y, p.r * s, p.nr * c, p.ny, p.nr * s, float(j) / float(kSegments), v});
        }
    }
    const auto stride = std::uint32_t(kSegments + 1);
    for (std::uint32_t i = 0; i + 1 < rows; ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(kSegments); ++j) {
            const std::uint32_t a = base + i * stride + j;
            addQuad(g, a, a + 1, a + 1 + stride, a + stride);
        }
}

void disc(MeshGeometry& g, float y, float normalY, float radius) {
    const auto centre = std::uint32_t(g.vertices.size());
    g.vertices.push_back({0, y, 0, 0, normalY, 0, 0.5f, 0.5f});
    for (int j = 0; j <= kSegments; ++j) {
        const float a = 2 * kPi * float(j) / float(kSegments);
        const float c = std::cos(a), s = std::sin(a);
        g.vertices.push_back({radius * c, y, radius * s, 0, normalY, 0, 0.5f + 0.5f * c, 0.5f - 0.5f * s});
    }
    for (std::uint32_t j = 0; j < std::uint32_t(kSegments); ++j)
        g.indices.insert(g.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
}

// A quarter circle of radius 0.5 around (0, centreY), from angle `from` to `to` (radians from the equator).
void arc(std::vector<ProfilePoint>& out, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / float(steps);
        const float c = std::cos(a), s = std::sin(a);
        out.push_back({0.5f * c, centreY + 0.5f * s, c, s});
    }
}

// One flat face: a corner and two edge vectors spanning it, with its normal.
void face(MeshGeometry& g, Vec3 corner, Vec3 edgeU, Vec3 edgeV, Vec3 normal) {
    const auto base = std::uint32_t(g.vertices.size());
    // The corners go round in the order of the uv table: edgeU points to the right of the picture
    // and edgeV to its top. Faces share no vertices, which keeps a box's edges sharp (6 * 4 = 24
    // vertices).
    const Vec3 p[4] = {corner, corner + edgeU, corner + edgeU + edgeV, corner + edgeV};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        g.vertices.push_back({p[i].x, p[i].y, p[i].z, normal.x, normal.y, normal.z, uv[i][0], uv[i][1]});
    addQuad(g, base, base + 1, base + 2, base + 3);
}

MeshGeometry box() {
    MeshGeometry g;
    const float h = 0.5f;
    face(g, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (towards -z)
    face(g, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    face(g, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    face(g, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    face(g, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face(g, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    return g;
}

}  // namespace

MeshGeometry makeShapeGeometry(MeshShape shape) {
    MeshGeometry g;
    switch (shape) {
    case MeshShape::Box:
        return box();
    case MeshShape::Sphere: {
        std::vector<ProfilePoint> profile;
        arc(profile, 0, -kPi / 2, kPi / 2, 16);
        revolve(g, profile);
        return g;
    }
    case MeshShape::Capsule: {
        std::vector<ProfilePoint> profile;
        arc(profile, -0.5f, -kPi / 2, 0, 8);
        // Starts with the same radius and horizontal normal the lower arc ended with, at y = 0.5
        // instead of -0.5, so revolve() joins the two rows into the straight side.
        arc(profile, 0.5f, 0, kPi / 2, 8);
        revolve(g, profile);
        return g;
    }
    case MeshShape::Cylinder:
        revolve(g, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
        // The caps bring their own rim vertices, because their normals point up or down while the
        // side's point outwards.
        disc(g, 0.5f, 1, 0.5f);
        disc(g, -0.5f, -1, 0.5f);
        return g;
    case MeshShape::Plane:
        face(g, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
        return g;
    case MeshShape::Quad:
        face(g, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
        return g;
    }
    return g;
}

}  // namespace kampus::render
