#include "platform/render/SkyGradient.h"

#include <cmath>

namespace kampus::render {
namespace {

const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// The view ray of each pixel comes from the camera's axes and the half-extents of its view.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(uForward + uRight * vNdc.x * uHalfExtent.x + uUp * vNdc.y * uHalfExtent.y);
    vec3 colour;
    if (ray.y >= 0.0) {
        colour = mix(uHorizon, uZenith, pow(ray.y, 0.55));
    } else {
        // Below the horizon (past the edge of the ground) a slightly hazier band.
        colour = mix(uHorizon, uHorizon * 0.82, min(-ray.y * 5.0, 1.0));
    }
    fragColor = vec4(colour, 1.0);
}
)";

}  // namespace

SkyGradient::SkyGradient() : program_(kSkyVertex, kSkyFragment) { glGenVertexArrays(1, &vao_); }

SkyGradient::~SkyGradient() { glDeleteVertexArrays(1, &vao_); }

void SkyGradient::draw(const CameraView& view, float aspect) {
    if (!program_.valid()) return;
    const Quat rotation = view.camera->gameObject().rotation();
    const Vec3 right = rotation * Vec3::right(), up = rotation * Vec3::up(), forward = rotation * Vec3::forward();
    const float halfHeight = std::tan(view.fieldOfView * 3.14159265358979f / 360.f);
    const RGBA& horizon = view.camera->clearColor;
    const RGBA& zenith = view.camera->skyZenith;
    // Drawn after the opaque shapes, so only the pixels that still show the sky are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    program_.use();
    glUniform3f(program_.uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(program_.uniform("uUp"), up.x, up.y, up.z);
    glUniform3f(program_.uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform2f(program_.uniform("uHalfExtent"), halfHeight * aspect, halfHeight);
    glUniform3f(program_.uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(program_.uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace kampus::render
