#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/CameraView.h"

namespace kampus::render {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = base.rgb * (vec3(uAmbient) + uLightColor * diffuse);
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Plane,  MeshShape::Quad};

const Light* sceneLight(Engine& engine) {
    for (Light* light : engine.FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled()) return light;
    return nullptr;
}

}  // namespace

SceneRenderer::SceneRenderer() : program_(kVertexShader, kFragmentShader) {
    for (MeshShape shape : kShapes) meshes_[std::size_t(shape)] = std::make_unique<GpuMesh>(makeShapeGeometry(shape));
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() { glDeleteTextures(1, &whiteTexture_); }

void SceneRenderer::draw(Engine& engine, TextureCache& textures, int width, int height) {
    glViewport(0, 0, width, height);
    const auto view = currentCameraView(engine, height > 0 ? float(width) / float(height) : 1.f);
    const RGBA clear = view ? view->camera->clearColor : RGBA{0.08f, 0.09f, 0.11f, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!view || !program_.valid()) return;

    std::vector<const MeshRenderer*> opaque, seeThrough;
    for (MeshRenderer* m : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        (m->color.a < 1 ? seeThrough : opaque).push_back(m);
    }
    // Far to near, so nearer see-through shapes blend over farther ones.
    auto depthOf = [&](const MeshRenderer* m) {
        return Vec3::dot(m->gameObject().position() - view->eye, view->camera->gameObject().forward());
    };
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [&](const MeshRenderer* a, const MeshRenderer* b) { return depthOf(a) > depthOf(b); });

    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, view->viewProjection.m.data());
    glUniform1i(program_.uniform("uTexture"), 0);
    if (const Light* light = sceneLight(engine)) {
        const Vec3 dir = light->gameObject().forward().normalized();
        glUniform3f(program_.uniform("uLightDirection"), dir.x, dir.y, dir.z);
        glUniform3f(program_.uniform("uLightColor"), light->color.r * light->intensity, light->color.g * light->intensity,
                    light->color.b * light->intensity);
        glUniform1f(program_.uniform("uAmbient"), light->ambient);
    } else {
        // Without a sun the shapes show their own colours.
        glUniform3f(program_.uniform("uLightDirection"), 0, -1, 0);
        glUniform3f(program_.uniform("uLightColor"), 0, 0, 0);
        glUniform1f(program_.uniform("uAmbient"), 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and quads are seen from both sides
    glDisable(GL_BLEND);
    for (const MeshRenderer* m : opaque) drawMesh(*m, textures);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshRenderer* m : seeThrough) drawMesh(*m, textures);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void SceneRenderer::drawMesh(const MeshRenderer& mesh, TextureCache& textures) {
    const GameObject& o = mesh.gameObject();
    const Quat rotation = o.rotation();
    const Vec3 scale = o.lossyScale();
    const Mat4 model = Mat4::trs(o.position(), rotation, scale);
    const auto normal = normalMatrix(rotation, scale);
    glUniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, model.m.data());
    glUniformMatrix3fv(program_.uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
    glUniform4f(program_.uniform("uColor"), mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    GLuint texture = mesh.texture.empty() ? 0 : textures.glTexture(mesh.texture);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_);
    const auto index = std::size_t(mesh.shape);
    if (index < meshes_.size() && meshes_[index]) meshes_[index]->draw();
}

}  // namespace kampus::render
