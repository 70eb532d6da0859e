/*
 * Turns the current camera into matrices, then uses their product to place world points in a
 * viewport. The aspect must match the later w / h.
 */
#include "platform/render/CameraView.h"

#include <algorithm>

namespace kampus::render {

std::optional<CameraView> currentCameraView(Engine& engine, float aspect) {
    Camera* camera = Camera::current(engine);
    if (!camera) return std::nullopt;
    CameraView v;
    v.camera = camera;
    v.eye = camera->gameObject().position();
    v.fieldOfView = std::clamp(camera->fieldOfView, 1.f, 179.f);
    // Clamped so the depth range is never empty: 0 and 0 become 0.001 and 0.002.
    const float nearClip = std::max(camera->nearClip, 1e-3f);
    const float farClip = std::max(camera->farClip, nearClip * 2);
    v.view = Mat4::view(v.eye, camera->gameObject().rotation());
    v.projection = Mat4::perspective(v.fieldOfView, aspect, nearClip, farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

std::optional<ScreenPoint> projectToScreen(const CameraView& view, Vec3 world, float w, float h) {
    const Vec4 clip = view.viewProjection * Vec4{world.x, world.y, world.z, 1};
    if (clip.w <= 1e-4f) return std::nullopt;
    const float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    // Pixels count downwards, so y is flipped: in 800 x 600, (0, 0) lands at (400, 300) and (0, 1)
    // at (400, 0).
    return ScreenPoint{(ndcX * 0.5f + 0.5f) * w, (0.5f - ndcY * 0.5f) * h, clip.w};
}

}  // namespace kampus::render
