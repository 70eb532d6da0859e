// The vertex data of the shapes a MeshRenderer can show, made once at start-up. Every shape is
// centred on its object: Box, Sphere and Cylinder fill the unit cube, the Capsule is 1 wide and 2
// tall (a standing person), the Plane is 1 x 1 facing up and the Quad is 1 x 1 facing -z (towards
// an unrotated camera behind it). Texture v runs from the top of the picture (0) downwards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace kampus::render {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

MeshGeometry makeShapeGeometry(MeshShape shape);

}  // namespace kampus::render
