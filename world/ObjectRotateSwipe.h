// An object the user turns about the vertical axis by dragging across it, with a finger or with
// the left mouse button held; dragging to the right turns it the same way with either.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace kampus {

class ObjectRotateSwipe : public Component {
public:
    Touch touch;          // the first touch of the last frame that had one
    Vec3 touchPosition;   // where that touch was
    Quat rotationY;
    float rotateSpeed = 0.5f;

protected:
    void Update() override;

private:
    bool touching_ = false;  // whether the last frame had a touch to measure movement from
};

}  // namespace kampus
