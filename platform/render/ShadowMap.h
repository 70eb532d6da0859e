// The sun's shadow map: the depth of every shadow caster seen from the sun over a square around the
// camera, drawn each frame before the scene and read by the scene shader with a filtered comparison
// (PCF), so shadow edges are soft instead of stair-stepped. Size 0, or a driver that refuses the
// depth target, leaves it invalid and the scene is drawn unshadowed.
#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/Gl.h"
#include "platform/render/Mat4.h"
#include "platform/render/ShaderProgram.h"

namespace kampus::render {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool valid() const { return framebuffer_ != 0 && program_ && program_->valid(); }
    int size() const { return size_; }
    GLuint texture() const { return depth_; }
    // Clip space of the sun's view: the scene shader looks its fragments up in the map with it.
    const Mat4& lightViewProjection() const { return lightViewProjection_; }

    // Half the side of the shadowed square, and how far in front of the camera its centre lies.
    static constexpr float kRadius = 45;
    static constexpr float kAhead = 25;

    // Aims the sun's view at the square around `focus` and binds the depth target with the depth
    // program in use; draw casters with setModel + draw, then end() restores the framebuffer that
    // was bound before.
    void begin(Vec3 focus, Quat sunRotation);
    void setModel(const Mat4& model);
    void end(int viewportWidth, int viewportHeight);

private:
    int size_ = 0;
    GLuint framebuffer_ = 0, depth_ = 0;
    GLint previousFramebuffer_ = 0;
    std::optional<ShaderProgram> program_;
    Mat4 lightViewProjection_ = Mat4::identity();
};

}  // namespace kampus::render
