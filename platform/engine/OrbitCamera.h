// The third-person orbit camera rig: put on the camera object, it circles a follow target at a
// fixed distance and always looks at a point just above it; input deltas turn it around and tilt it.
//
// Angles are degrees. Yaw 0 puts the camera behind the target (looking along +z); positive yaw
// turns it clockwise seen from above, like the body's own yaw. Positive pitch raises the camera and
// looks down; pitch stays within [minPitch, maxPitch]. Yaw has no limit.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class OrbitCamera : public Component {
public:
    float distance = 4;
    Vec3 targetOffset{0, 1.5f, 0};  // the looked-at point, from the target's origin (about head height)
    float yaw = 0;
    float pitch = 15;
    float minPitch = -30;
    float maxPitch = 70;
    // Degrees per unit of input delta (one unit of "Mouse X" or of a touch-area axis).
    float sensitivity = 3;
    // Reads "Mouse X" and "Mouse Y" every frame while the pointer is captured; touch mode turns it
    // off and feeds Orbit() instead.
    bool readMouseAxes = true;

    // Null stops following (the rig stays where it is). A destroyed target acts as null.
    void SetFollowTarget(GameObject* target);
    GameObject* followTarget() const;

    // Turns by input deltas: `dx` right turns the view right, `dy` up tilts the view up.
    void Orbit(float dx, float dy);

    // Where the camera sits for the current angles around `focus` (the looked-at point).
    Vec3 PositionAround(Vec3 focus) const;

protected:
    void LateUpdate() override;

private:
    GameObject* target_ = nullptr;
    std::weak_ptr<void> targetAlive_;
};

}  // namespace kampus
