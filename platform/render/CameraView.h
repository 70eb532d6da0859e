// The view the scene is seen through: the engine's current camera turned into matrices, shared by
// the 3D renderer and by world-space canvases (name tags) that are placed where an object appears.
#pragma once

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/render/Mat4.h"

namespace kampus::render {

struct CameraView {
    const Camera* camera = nullptr;
    Vec3 eye;
    Mat4 view, projection, viewProjection;
    float fieldOfView = 60;
};

// The active camera with the highest depth, for a viewport of this aspect; none without a camera.
std::optional<CameraView> currentCameraView(Engine& engine, float aspect);

struct ScreenPoint {
    float x = 0, y = 0;  // pixels from the top-left of the viewport
    float depth = 0;     // distance along the camera's forward axis
};
// Where a world point appears in a viewport of w x h pixels; none when it is behind the camera.
std::optional<ScreenPoint> projectToScreen(const CameraView& view, Vec3 world, float w, float h);

}  // namespace kampus::render
