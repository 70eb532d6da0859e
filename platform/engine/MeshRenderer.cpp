#include "platform/engine/MeshRenderer.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace kampus {

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint, float width, float height) const {
    const float halfHeight = std::tan(fieldOfView * 3.14159265358979f / 360.f);
    const float aspect = height > 0 ? width / height : 1;
    const float x = width > 0 ? 2 * screenPoint.x / width - 1 : 0;
    const float y = height > 0 ? 2 * screenPoint.y / height - 1 : 0;
    const GameObject& eye = gameObject();
    return {eye.position(), (eye.rotation() * Vec3{x * halfHeight * aspect, y * halfHeight, 1}).normalized()};
}

}  // namespace kampus
