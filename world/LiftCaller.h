// The call panel beside the lift door of one floor: its usable object's event calls Call, which asks
// the server to bring the car here.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace kampus {

class LiftManager;

class LiftCaller : public Component {
public:
    LiftManager* liftManager = nullptr;
    std::int32_t floor = 0;

    void Call();
};

}  // namespace kampus
