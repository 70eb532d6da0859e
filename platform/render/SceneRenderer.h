// The forward renderer of the 3D scene: every active MeshRenderer, seen from the current camera, lit
// by the first active Light (Lambert plus ambient, with the sun's shadows from a shadow map). An
// outdoor camera's sky is drawn first, then opaque shapes, then see-through ones (alpha < 1) from
// far to near. Lives while the window's GL context does.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/TextureCache.h"

namespace kampus::render {

struct CameraView;

class SceneRenderer {
public:
    // `shadowMapSize` texels along each side of the sun's shadow map; 0 draws no shadows.
    explicit SceneRenderer(int shadowMapSize = 2048);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the bound framebuffer (the sky, or the camera's clear colour) and draws the scene into it.
    void draw(Engine& engine, TextureCache& textures, int width, int height);
    bool drawsShadows() const { return shadows_.valid(); }

private:
    void drawShadows(const std::vector<const MeshRenderer*>& casters, const Light& sun, const CameraView& view,
                     int width, int height);
    void setLight(const Light* sun);
    void drawMesh(const MeshRenderer& mesh, TextureCache& textures);
    const GpuMesh* meshOf(MeshShape shape) const;
    // The key of the baked picture of a sign's text, registered on first use.
    const std::string& signTexture(const MeshRenderer& mesh, TextureCache& textures);

    ShaderProgram program_;
    ShadowMap shadows_;
    SkyGradient sky_;
    std::array<std::unique_ptr<GpuMesh>, 6> meshes_;  // by MeshShape
    GLuint whiteTexture_ = 0;                         // stands in for "no picture"
    std::unordered_set<std::string> bakedSigns_;
};

}  // namespace kampus::render
