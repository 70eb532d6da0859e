/*
 * Hides the system pointer once at the start, then moves this object to where the pointer's ray
 * crosses the plane and swaps its picture on button changes.
 */
#include "player/MouseCursor.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus {

void MouseCursor::Start() {
    engine().screen().cursorVisible = false;
    if (!sprite) sprite = gameObject().GetComponent<MeshRenderer>();
    if (sprite) sprite->texture = normalCursor;
}

void MouseCursor::Update() {
    const Input& in = engine().input();
    if (Camera* camera = Camera::current(engine())) {
        const Resolution size = engine().screen().current;
        const Ray ray = camera->ScreenPointToRay(in.mousePosition(), float(size.width), float(size.height));
        // Where the ray meets z = 0 (a camera looking along the plane never meets it).
        if (std::abs(ray.direction.z) > 1e-6f) {
            // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z 0.5, t is 20.
            const float t = -ray.origin.z / ray.direction.z;
            // A negative t puts the plane behind the camera; the sprite then keeps its last place.
            if (t >= 0) gameObject().SetPosition(ray.origin + ray.direction * t);
        }
    }
    if (!sprite) return;
    if (in.GetMouseButtonDown(0)) sprite->texture = handCursor;
    // Tested after the press, so a click that starts and ends in one frame leaves the normal
    // picture.
    if (in.GetMouseButtonUp(0)) sprite->texture = normalCursor;
}

}  // namespace kampus
