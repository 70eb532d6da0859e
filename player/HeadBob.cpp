/*
 * Drives the camera's local height from the walking state of the controller found in a parent, and
 * leaves its other coordinates alone.
 */
#include "player/HeadBob.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "player/PlayerCharacterController.h"

namespace kampus {

// The caller owns timer, the sine's phase in radians, and must keep it between frames; at speed 14
// one cycle takes about 0.45 s.
void StepHeadBob(GameObject& target, bool moving, float dt, float speed, float amount, float defaultPosY, float& timer) {
    Vec3& p = target.localPosition;
    if (moving) {
        timer += dt * speed;
        p.y = defaultPosY + std::sin(timer) * amount;
        return;
    }
    // The next walk then starts its sine from zero.
    timer = 0;
    p.y += (defaultPosY - p.y) * std::clamp(dt * speed, 0.f, 1.f);
}

void HeadBob::Awake() {
    controller = gameObject().GetComponentInParent<PlayerCharacterController>();
    if (controller) controllerAlive_ = controller->lifetime();
}

void HeadBob::Start() {
    if (Targetcamera) defaultPosY = Targetcamera->localPosition.y;
}

void HeadBob::Update() {
    if (!Targetcamera) return;
    // The lifetime is checked before the pointer is read, as the controller can be destroyed
    // first.
    if (controller && controllerAlive_.expired()) controller = nullptr;
    StepHeadBob(*Targetcamera, controller && controller->ismoving, float(engine().time().deltaTime), walkingBobbingSpeed,
                bobbingAmount, defaultPosY, timer);
}

}  // namespace kampus
