/*
 * Enabled cameras list themselves with their engine, the current view is picked from that list by
 * depth, and a window point is turned into a world-space ray. The list holds raw pointers, so each
 * OnEnable needs its OnDisable before the camera goes away.
 */
#include "platform/engine/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"

namespace kampus {

namespace {

// The engine's enabled cameras, in the order they were enabled.
struct EnabledCameras : EngineService {
    explicit EnabledCameras(Engine&) {}
    std::vector<Camera*> list;
};

}  // namespace

void Camera::OnEnable() { engine().service<EnabledCameras>().list.push_back(this); }

void Camera::OnDisable() { std::erase(engine().service<EnabledCameras>().list, this); }

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.service<EnabledCameras>().list) {
        if (!c->isActiveAndEnabled()) continue;
        // Strictly greater, so on equal depths the camera enabled first wins: depths 0, 2, 2 give
        // the second one.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint, float width, float height) const {
    // Degrees * pi / 360 is half the angle in radians: 60 gives tan(30°), about 0.577.
    const float halfHeight = std::tan(fieldOfView * 3.14159265358979f / 360.f);
    const float aspect = height > 0 ? width / height : 1;
    // Maps 0 … width to -1 … 1, so 600 of 800 gives 0.5; without a width the ray takes the middle.
    const float x = width > 0 ? 2 * screenPoint.x / width - 1 : 0;
    const float y = height > 0 ? 2 * screenPoint.y / height - 1 : 0;
    const GameObject& eye = gameObject();
    return {eye.position(), (eye.rotation() * Vec3{x * halfHeight * aspect, y * halfHeight, 1}).normalized()};
}

}  // namespace kampus
