// A button of the lift (in the car or beside a door): a destination floor, or the "go" button.
// Its usable object's event calls AddFloor, which asks the server.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace kampus {

class LiftManager;

class LiftButton : public Component {
public:
    LiftManager* liftManager = nullptr;
    std::int32_t floorTarget = 0;
    bool isgo = false;

    void AddFloor();
};

}  // namespace kampus
