/*
 * Forwards the panel's floor to the lift as a call.
 */
#include "world/LiftCaller.h"

#include "world/LiftManager.h"

namespace kampus {

void LiftCaller::Call() {
    if (liftManager) liftManager->Call(floor);
}

}  // namespace kampus
