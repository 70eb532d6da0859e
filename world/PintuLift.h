// One lift door, at one floor: the lift tells every door to open or close at the floor where the car
// stands, and only that floor's door sets its animator's "Open" (replicated to every client).
#pragma once

#include <cstdint>

#include "platform/engine/Animator.h"
#include "platform/net/NetworkBehaviour.h"

namespace kampus {

class LiftManager;

class PintuLift : public net::NetworkBehaviour {
public:
    std::int32_t floorNumber = 0;
    LiftManager* liftManager = nullptr;
    Animator* animator = nullptr;  // bool "Open"

    void onOpenDoor(std::int32_t floor);
    void onCloseDoor(std::int32_t floor);
};

}  // namespace kampus
