/*
 * Subscribes to the lift's floor events to set the animator's flag, and recolours the lamp from
 * that flag every frame, so the colour needs no event of its own.
 */
#include "world/LiftButtonLight.h"

#include "world/LiftButton.h"
#include "world/LiftManager.h"

namespace kampus {

void LiftButtonLight::Start() {
    // Raised only where the lift runs, the server.
    LiftManager::onEnable.of(engine()).Subscribe([this](int floor) { onFloor(floor, true); }, lifetime());
    LiftManager::onDisable.of(engine()).Subscribe([this](int floor) { onFloor(floor, false); }, lifetime());
}

void LiftButtonLight::onFloor(int floor, bool on) {
    // The go button has no destination, so its floorTarget is ignored.
    if (!button || button->isgo || button->floorTarget != floor || !animator) return;
    animator->SetBool("Lit", on);
}

void LiftButtonLight::Update() {
    if (lamp) lamp->color = lit() ? onColor : offColor;
}

}  // namespace kampus
