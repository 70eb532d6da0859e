#include "platform/engine/MeshRenderer.h"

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

}  // namespace kampus
