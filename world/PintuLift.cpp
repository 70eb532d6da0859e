/*
 * Ignores calls for other floors: with floorNumber 2, onOpenDoor(2) sets the bool and
 * onOpenDoor(3) does nothing.
 */
#include "world/PintuLift.h"

namespace kampus {

void PintuLift::onOpenDoor(std::int32_t floor) {
    if (floor == floorNumber && animator) animator->SetBool("Open", true);
}

void PintuLift::onCloseDoor(std::int32_t floor) {
    if (floor == floorNumber && animator) animator->SetBool("Open", false);
}

}  // namespace kampus
