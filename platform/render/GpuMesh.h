// A shape's vertex data uploaded to the GPU (vertex array, vertex and index buffers), drawn as triangles.
// Made and destroyed while the window's GL context is current.
#pragma once

#include "platform/render/Gl.h"
#include "platform/render/MeshGeometry.h"

namespace kampus::render {

class GpuMesh {
public:
    explicit GpuMesh(const MeshGeometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace kampus::render
