// The sky behind an outdoor scene: one full-screen triangle whose colour runs from the camera's
// clear colour at the horizon to its zenith colour overhead, drawn behind the opaque shapes. A scene
// that moves its sky (the global values "_SkyShaderUvX" and "_SkyShaderUvZ") also gets drifting clouds.
#pragma once

#include <optional>

#include "platform/render/CameraView.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace kampus::render {

class SkyGradient {
public:
    SkyGradient();
    ~SkyGradient();
    SkyGradient(const SkyGradient&) = delete;
    SkyGradient& operator=(const SkyGradient&) = delete;

    // Fills the pixels of the bound framebuffer that nothing covers yet (depth still at the far
    // plane) with the sky as `view` sees it; leaves its own program in use.
    // `clouds` offsets the cloud layer; none draws the plain gradient.
    void draw(const CameraView& view, float aspect, const std::optional<Vec3>& clouds = std::nullopt);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;  // core profile draws need one, though the triangle comes from gl_VertexID
};

}  // namespace kampus::render
