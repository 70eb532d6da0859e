#include "platform/engine/OrbitCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectWatch.h"

namespace kampus {

void OrbitCamera::SetFollowTarget(GameObject* target) {
    target_ = target;
    targetAlive_ = target ? watchObject(*target) : std::weak_ptr<void>{};
}

GameObject* OrbitCamera::followTarget() const { return watchedObject(target_, targetAlive_); }

void OrbitCamera::Orbit(float dx, float dy) {
    yaw += dx * sensitivity;
    // Looking up lowers the camera, which is a smaller pitch.
    pitch = std::clamp(pitch - dy * sensitivity, minPitch, maxPitch);
}

Vec3 OrbitCamera::PositionAround(Vec3 focus) const {
    const Quat view = Quat::euler(pitch, yaw, 0);
    return focus - view * Vec3::forward() * distance;
}

void OrbitCamera::LateUpdate() {
    // A free pointer is moving towards the interface, not looking around.
    if (readMouseAxes && engine().screen().cursorLock == CursorLockMode::Locked) {
        const Input& in = engine().input();
        Orbit(in.GetAxis("Mouse X"), in.GetAxis("Mouse Y"));
    }
    // Clamp again in case the limits or the pitch were set directly.
    pitch = std::clamp(pitch, minPitch, maxPitch);
    GameObject* target = followTarget();
    if (!target) return;
    const Vec3 focus = target->position() + targetOffset;
    gameObject().SetPosition(PositionAround(focus));
    gameObject().SetRotation(Quat::euler(pitch, yaw, 0));
}

}  // namespace kampus
