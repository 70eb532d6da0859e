/*
 * Casts a ray from the current camera through the pointer on each left click and logs the nearest
 * thing the physics query reports.
 */
#include "player/MouseClickManager.h"

#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

namespace kampus {
namespace {

// Millimetres are as close as anyone places a scene object.
std::string text(Vec3 p) {
    // snprintf cuts an overlong line to fit the buffer, so huge coordinates lose their tail
    // instead of overrunning it.
    char line[96];
    std::snprintf(line, sizeof line, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    return line;
}

}  // namespace

void MouseClickManager::Update() {
    if (!engine().input().GetMouseButtonDown(0)) return;
    // Stays as it is when there is no current camera, too.
    Vec3 point{-1, -1, -1};
    if (Camera* camera = Camera::current(engine())) {
        const Resolution size = engine().screen().current;
        const Ray ray = camera->ScreenPointToRay(engine().input().mousePosition(), float(size.width), float(size.height));
        if (auto hit = engine().service<Physics>().Raycast(ray.origin, ray.direction)) point = hit->point;
    }
    Log::Info(text(point));
}

}  // namespace kampus
