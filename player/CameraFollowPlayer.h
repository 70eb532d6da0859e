// A smoothed follow camera for scenes that need one: at every physics step it closes part of the
// way to the followed object plus an offset, then looks at its look target.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class GameObject;

class CameraFollowPlayer : public Component {
public:
    GameObject* cameraTarget = nullptr;
    float sSpeed = 10;  // fraction of the way per second
    Vec3 dist;          // offset from the target
    GameObject* lookTarget = nullptr;

protected:
    void FixedUpdate() override;
};

}  // namespace kampus
