/*
 * Draws one frame of the scene in a fixed order: shadow map, clear, opaque shapes, sky,
 * see-through shapes. draw() gathers and sorts the enabled meshes, sets the uniforms shared by the
 * frame, and calls drawMesh for what differs per mesh. Signs go through signTexture, which bakes
 * their text into a picture once and finds it again by key. The helpers set uniforms on whichever
 * program is current, so the scene program has to be in use before setLight or drawMesh runs.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/CameraView.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SignText.h"

namespace kampus::render {
namespace {

constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Plane,  MeshShape::Quad};
constexpr GLint kShadowUnit = 1;
// The least light on a sign's face, as if lit by the lamps around it: names read in any light.
constexpr float kSignLight = 0.9f;

// Null when no light is enabled; draw() then skips the shadow pass and setLight() falls back to
// flat lighting.
const Light* sceneLight(Engine& engine) {
    for (Light* light : engine.FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled()) return light;
    return nullptr;
}

Mat4 modelOf(const GameObject& o) { return Mat4::trs(o.position(), o.rotation(), o.lossyScale()); }

}  // namespace

SceneRenderer::SceneRenderer(int shadowMapSize)
    : program_(kSceneVertexShader, kSceneFragmentShader), shadows_(shadowMapSize) {
    // The enum value is the slot, and this indexing is unchecked: a new shape needs an entry in
    // kShapes and, if its value is 6 or more, a larger meshes_ array.
    for (MeshShape shape : kShapes) meshes_[std::size_t(shape)] = std::make_unique<GpuMesh>(makeShapeGeometry(shape));
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The texture has no mipmaps, and GL's default minifying filter needs them; without this line
    // the texture would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() { glDeleteTextures(1, &whiteTexture_); }

const GpuMesh* SceneRenderer::meshOf(MeshShape shape) const {
    const auto index = std::size_t(shape);
    return index < meshes_.size() ? meshes_[index].get() : nullptr;
}

void SceneRenderer::draw(Engine& engine, TextureCache& textures, int width, int height) {
    glViewport(0, 0, width, height);
    const float aspect = height > 0 ? float(width) / float(height) : 1.f;
    const auto view = currentCameraView(engine, aspect);
    // With no camera or no working program the target is still cleared, so the previous frame does
    // not linger.
    if (!view || !program_.valid()) {
        glClearColor(0.08f, 0.09f, 0.11f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    std::vector<const MeshRenderer*> opaque, seeThrough, casters;
    for (MeshRenderer* m : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        (m->color.a < 1 ? seeThrough : opaque).push_back(m);
        // See-through shapes cast nothing: the shadow map holds depth alone and would give them a
        // full, solid shadow.
        if (m->castShadows && m->color.a >= 1) casters.push_back(m);
    }
    const Light* sun = sceneLight(engine);
    const bool shadowed = sun && shadows_.valid();
    // Comes before the clear and the scene pass, since the scene shader samples the finished map.
    if (shadowed) drawShadows(casters, *sun, *view, width, height);

    const RGBA clear = view->camera->clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Far to near, so nearer see-through shapes blend over farther ones.
    auto depthOf = [&](const MeshRenderer* m) {
        // Distance of the object's origin along the view direction, not in a straight line: an
        // origin 5 ahead and 3 to the side has depth 5. Large shapes are therefore ordered by
        // their centres.
        return Vec3::dot(m->gameObject().position() - view->eye, view->camera->gameObject().forward());
    };
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [&](const MeshRenderer* a, const MeshRenderer* b) { return depthOf(a) > depthOf(b); });
    // Near to far for the opaque ones: what is hidden behind them fails the depth test unshaded.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](const MeshRenderer* a, const MeshRenderer* b) { return depthOf(a) < depthOf(b); });

    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, view->viewProjection.m.data());
    glUniform1i(program_.uniform("uTexture"), 0);
    // Set even without shadows: left at 0, it would share a unit with uTexture, and GL rejects a
    // draw in which samplers of different types use the same unit.
    glUniform1i(program_.uniform("uShadowMap"), kShadowUnit);
    glUniform1i(program_.uniform("uShadows"), shadowed ? 1 : 0);
    if (shadowed) {
        glUniformMatrix4fv(program_.uniform("uLightViewProjection"), 1, GL_FALSE,
                           shadows_.lightViewProjection().m.data());
        glUniform1f(program_.uniform("uShadowTexel"), 1.f / float(shadows_.size()));
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    }
    setLight(sun);
    // drawMesh binds its picture to the active unit, so unit 0 has to be selected again after the
    // shadow map was bound to unit 1.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and quads are seen from both sides
    glDisable(GL_BLEND);
    for (const MeshRenderer* m : opaque) drawMesh(*m, textures);
    if (view->camera->sky) {
        const auto& globals = engine.service<ShaderGlobals>();
        // Stays empty until at least one of the two offsets has been set, so the sky can tell "not
        // set" from an offset of zero.
        std::optional<Vec3> clouds;
        if (globals.has(kSkyShaderUvX) || globals.has(kSkyShaderUvZ))
            clouds = Vec3{globals.GetGlobalFloat(kSkyShaderUvX), 0, globals.GetGlobalFloat(kSkyShaderUvZ)};
        // Drawn before the see-through shapes, so that they blend over the sky and not over the
        // clear colour.
        sky_.draw(*view, aspect, clouds);
        // glUniform calls reach the current program only, so the scene program is selected again
        // before more meshes set theirs.
        program_.use();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through shapes are still tested against the opaque depth but leave none of their own, so
    // they cannot cut each other out where they intersect.
    glDepthMask(GL_FALSE);
    for (const MeshRenderer* m : seeThrough) drawMesh(*m, textures);
    // Must be restored: glClear obeys the depth mask too, and the next frame's depth clear would
    // do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void SceneRenderer::drawShadows(const std::vector<const MeshRenderer*>& casters, const Light& sun,
                                const CameraView& view, int width, int height) {
    // The square follows the ground in front of the camera, where shadows are seen up close.
    const Vec3 forward = view.camera->gameObject().forward();
    // Dropping y keeps the offset level when the camera tilts: looking 45 degrees down along z
    // still gives (0, 0, 1).
    const Vec3 ahead = Vec3{forward.x, 0, forward.z}.normalized();
    shadows_.begin(view.eye + ahead * ShadowMap::kAhead, sun.gameObject().rotation());
    for (const MeshRenderer* m : casters) {
        const GpuMesh* mesh = meshOf(m->shape);
        if (!mesh) continue;
        shadows_.setModel(modelOf(m->gameObject()));
        mesh->draw();
    }
    shadows_.end(width, height);
}

void SceneRenderer::setLight(const Light* sun) {
    if (sun) {
        const Vec3 dir = sun->gameObject().forward().normalized();
        glUniform3f(program_.uniform("uLightDirection"), dir.x, dir.y, dir.z);
        glUniform3f(program_.uniform("uLightColor"), sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                    sun->color.b * sun->intensity);
        glUniform1f(program_.uniform("uAmbient"), sun->ambient);
    } else {
        // Without a sun the shapes show their own colours.
        glUniform3f(program_.uniform("uLightDirection"), 0, -1, 0);
        // Colour 0 and ambient 1 make the shader's light factor 1 + 0 * diffuse = 1, whatever the
        // direction.
        glUniform3f(program_.uniform("uLightColor"), 0, 0, 0);
        glUniform1f(program_.uniform("uAmbient"), 1);
    }
}

const std::string& SceneRenderer::signTexture(const MeshRenderer& mesh, TextureCache& textures) {
    // The picture has the quad's proportions, so letters are not stretched.
    constexpr int kHeight = 128;
    const Vec3 scale = mesh.gameObject().lossyScale();
    const float aspect = std::fabs(scale.y) > 1e-4f ? std::fabs(scale.x / scale.y) : 1.f;
    // A sign scaled 3 by 0.5 has aspect 6 and gets 128 * 6 = 768 pixels. Beyond 16:1 the limit of
    // 2048 applies, and the letters do stretch.
    const int width = std::clamp(int(std::lround(float(kHeight) * aspect)), 16, 2048);
    char colours[96];
    std::snprintf(colours, sizeof colours, "%d:%.3f,%.3f,%.3f:%.3f,%.3f,%.3f:", width, mesh.color.r, mesh.color.g,
                  mesh.color.b, mesh.textColor.r, mesh.textColor.g, mesh.textColor.b);
    // Everything that shapes the picture is in the key, so a changed text, colour or proportion
    // bakes a new one. Alpha is left out because drawMesh passes it through uColor.
    const std::string key = std::string("sign-text:") + colours + mesh.text;
    auto [at, added] = bakedSigns_.insert(key);
    if (added) {
        PixelImage picture = renderSignText(mesh.text, width, kHeight, mesh.color, mesh.textColor);
        textures.registerImage(key, std::move(picture.rgba), width, kHeight);
    }
    // References to elements of an unordered_set survive rehashing, so the returned key stays
    // valid when later signs are inserted.
    return *at;
}

void SceneRenderer::drawMesh(const MeshRenderer& mesh, TextureCache& textures) {
    const GameObject& o = mesh.gameObject();
    const auto normal = normalMatrix(o.rotation(), o.lossyScale());
    glUniformMatrix4fv(program_.uniform("uModel"), 1, GL_FALSE, modelOf(o).m.data());
    glUniformMatrix3fv(program_.uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
    glUniform4f(program_.uniform("uColor"), mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    glUniform1i(program_.uniform("uPattern"), int(mesh.pattern));
    // The shader divides by this value, so zero or less is replaced by 1.
    glUniform1f(program_.uniform("uPatternScale"), mesh.patternScale > 0 ? mesh.patternScale : 1.f);
    glUniform1f(program_.uniform("uLeastLight"), mesh.text.empty() ? 0.f : kSignLight);
    GLuint texture = 0;
    // Text wins over a texture when a mesh has both. The shader multiplies uColor by the picture,
    // so keeping the mesh colour would apply it twice: a red of 0.5 would come out as 0.25.
    if (!mesh.text.empty()) {
        // The picture carries the board's colour too.
        glUniform4f(program_.uniform("uColor"), 1, 1, 1, mesh.color.a);
        texture = textures.glTexture(signTexture(mesh, textures));
    } else if (!mesh.texture.empty()) {
        texture = textures.glTexture(mesh.texture);
    }
    // A handle of 0 means there is no picture; multiplying by white then leaves uColor unchanged.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_);
    if (const GpuMesh* m = meshOf(mesh.shape)) m->draw();
}

}  // namespace kampus::render
