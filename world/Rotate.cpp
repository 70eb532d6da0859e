/*
 * Scales the turn by frame time: 360 degrees per second over 0.02 s gives 7.2 degrees, whatever
 * the frame rate.
 */
#include "world/Rotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {

void Rotate::Update() {
    const auto dt = float(engine().time().deltaTime);
    const Vec3 step = _rotate * dt;
    gameObject().localRotation = gameObject().localRotation * Quat::euler(step.x, step.y, step.z);
}

}  // namespace kampus
