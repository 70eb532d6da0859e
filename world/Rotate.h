// Turns its object steadily about its own z axis, `rotateSpeed` degrees per second.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class Rotate : public Component {
public:
    float rotateSpeed = 360;
    Vec3 _rotate;  // degrees per second about the object's own x, y and z

protected:
    void Start() override { _rotate = {0, 0, rotateSpeed}; }
    void Update() override;
};

}  // namespace kampus
