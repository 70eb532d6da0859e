/*
 * Draws the sky by turning the camera's rotation and field of view into a ray per pixel, which the
 * fragment shader colours by its height. Depth testing limits the triangle to pixels still at the
 * far plane, so draw() must come after the opaque shapes and before anything blended over the sky.
 * Without a valid program it returns before touching any GL state.
 */
#include "platform/render/SkyGradient.h"

#include <cmath>

namespace kampus::render {
namespace {

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3): one triangle that covers the
// whole view without a vertex buffer.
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
uniform float uCloudCover;   // 0: no clouds
uniform vec2 uCloudOffset;   // moves the cloud layer across the sky
out vec4 fragColor;
// Soft lumps of sines: cheap, smooth and without visible tiling at sky distances.
float clouds(vec2 p) {
    float n = sin(p.x * 1.3 + sin(p.y * 0.7)) + sin(p.y * 1.9 + p.x * 0.4) + 0.6 * sin((p.x - p.y) * 3.1);
    return smoothstep(0.6, 1.9, n);
}
void main() {
    vec3 ray = normalize(uForward + uRight * vNdc.x * uHalfExtent.x + uUp * vNdc.y * uHalfExtent.y);
    vec3 colour;
    if (ray.y >= 0.0) {
        colour = mix(uHorizon, uZenith, pow(ray.y, 0.55));
        // The layer seen as a plane overhead, fading towards the horizon.
        vec2 onLayer = ray.xz / max(ray.y, 0.08) * 1.5 + uCloudOffset;
        colour = mix(colour, vec3(0.97), uCloudCover * clouds(onLayer) * smoothstep(0.04, 0.3, ray.y));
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

void SkyGradient::draw(const CameraView& view, float aspect, const std::optional<Vec3>& clouds) {
    if (!program_.valid()) return;
    const Quat rotation = view.camera->gameObject().rotation();
    const Vec3 right = rotation * Vec3::right(), up = rotation * Vec3::up(), forward = rotation * Vec3::forward();
    // The field of view is the full vertical angle in degrees, so pi / 360 gives half of it in
    // radians: 60 degrees become tan 30, about 0.577.
    const float halfHeight = std::tan(view.fieldOfView * 3.14159265358979f / 360.f);
    const RGBA& horizon = view.camera->clearColor;
    const RGBA& zenith = view.camera->skyZenith;
    // Drawn after the opaque shapes, so only the pixels that still show the sky are shaded.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the same as the cleared buffer, and GL_LESS would reject it
    // everywhere.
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
    // At 0.75 the gradient still shows through the densest cloud. Only x and z of the offset are
    // used, since the layer is a horizontal plane.
    glUniform1f(program_.uniform("uCloudCover"), clouds ? 0.75f : 0.f);
    glUniform2f(program_.uniform("uCloudOffset"), clouds ? clouds->x : 0.f, clouds ? clouds->z : 0.f);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Depth writes and GL_LESS are put back for later passes; blending stays off and must be
    // enabled again by whoever needs it.
    glDepthFunc(GL_LESS);
}

}  // namespace kampus::render
