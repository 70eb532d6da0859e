/*
 * Turns finger or mouse movement into small rotations, each multiplied onto the current one from
 * the left, so the axis stays the world's vertical however the object is tilted.
 */
#include "world/ObjectRotateSwipe.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {
namespace {
constexpr float kDegrees = 3.14159265358979f / 180.f;
}  // namespace

void ObjectRotateSwipe::Update() {
    const Input& input = engine().input();
    GameObject& self = gameObject();
    if (input.touchCount() > 0) {
        const Touch& now = input.touches().front();
        // The input reports where fingers are; a move is measured against the same finger last frame.
        const float dx = touching_ && now.id == touch.id ? now.x - touchPosition.x : 0.f;
        if (dx != 0) {
            // A finger moving 10 to the right at speed 0.5 turns the object by -5 degrees.
            rotationY = Quat::axisAngle(Vec3::up(), -(rotateSpeed * dx) * kDegrees);
            self.SetRotation(rotationY * self.rotation());
        }
        touch = now;
        touchPosition = {now.x, now.y, 0};
        touching_ = true;
    } else {
        // Forgets the finger, so the next touch starts without a jump from the old position.
        touching_ = false;
    }
    if (input.GetMouseButton(0)) {
        const float degrees = input.GetAxis("Mouse X") * rotateSpeed;
        // The downward axis gives the same sign as the minus in the touch branch.
        self.SetRotation(Quat::axisAngle(Vec3::up() * -1.f, degrees * kDegrees) * self.rotation());
    }
}

}  // namespace kampus
