// The forward renderer of the 3D scene: every active MeshRenderer, seen from the current camera, lit
// by the first active Light (Lambert plus ambient). Opaque shapes first, then see-through ones
// (alpha < 1) from far to near. Lives while the window's GL context does.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"

namespace kampus::render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the bound framebuffer (the camera's clear colour) and draws the scene into it.
    void draw(Engine& engine, TextureCache& textures, int width, int height);

private:
    void drawMesh(const MeshRenderer& mesh, TextureCache& textures);

    ShaderProgram program_;
    std::array<std::unique_ptr<GpuMesh>, 6> meshes_;  // by MeshShape
    GLuint whiteTexture_ = 0;                         // stands in for "no picture"
};

}  // namespace kampus::render
