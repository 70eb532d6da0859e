#include "platform/render/ShadowMap.h"

#include <cmath>

#include "platform/log/Log.h"

namespace kampus::render {
namespace {

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

// The sun's view reaches this far behind and beyond the square, so tall buildings and the ground
// beneath them both fit in its depth range.
constexpr float kDepthRange = 200;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    if (size <= 0) return;
    program_.emplace(kDepthVertex, kDepthFragment);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison gives each lookup a 2 x 2 percentage-closer filter for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;  // glDrawBuffer is not in OpenGL ES
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        Log::Error("the shadow map is not supported; the scene is drawn without shadows");
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::begin(Vec3 focus, Quat sunRotation) {
    const Vec3 right = sunRotation * Vec3::right(), up = sunRotation * Vec3::up();
    const Vec3 forward = sunRotation * Vec3::forward();
    // Moving the square only in whole texels keeps shadow edges from crawling as the camera moves.
    const float texel = 2 * kRadius / float(size_);
    const float x = Vec3::dot(focus, right), y = Vec3::dot(focus, up);
    const Vec3 snapped = focus + right * (std::floor(x / texel) * texel - x) + up * (std::floor(y / texel) * texel - y);
    const Vec3 eye = snapped - forward * (kDepthRange / 2);
    lightViewProjection_ = Mat4::orthographic(kRadius, kRadius, 0, kDepthRange) * Mat4::view(eye, sunRotation);

    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Pushing the casters' depth back a little keeps lit faces from shadowing themselves (acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    program_->use();
    glUniformMatrix4fv(program_->uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection_.m.data());
}

void ShadowMap::setModel(const Mat4& model) {
    glUniformMatrix4fv(program_->uniform("uModel"), 1, GL_FALSE, model.m.data());
}

void ShadowMap::end(int viewportWidth, int viewportHeight) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer_));
    glViewport(0, 0, viewportWidth, viewportHeight);
}

}  // namespace kampus::render
