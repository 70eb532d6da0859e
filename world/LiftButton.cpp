/*
 * Turns one press into one server request, Go or GoTO.
 */
#include "world/LiftButton.h"

#include "world/LiftManager.h"

namespace kampus {

void LiftButton::AddFloor() {
    if (!liftManager) return;
    if (isgo) liftManager->Go();
    else liftManager->GoTO(floorTarget);
}

}  // namespace kampus
