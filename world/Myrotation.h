// Publishes its object's world yaw (0 ... 360 degrees) every frame for other components to read.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class Myrotation : public Component {
public:
    float YRot = 0;

protected:
    void Update() override;
};

}  // namespace kampus
