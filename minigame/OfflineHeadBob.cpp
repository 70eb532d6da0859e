/*
 * Feeds the player's walking state into the shared head-bob step each frame.
 */
#include "minigame/OfflineHeadBob.h"

#include "minigame/PlayerOfflineCharacterController.h"
#include "platform/engine/Engine.h"
#include "player/HeadBob.h"

namespace kampus {

void OfflineHeadBob::Start() {
    if (!controller) controller = gameObject().GetComponentInParent<PlayerOfflineCharacterController>();
    // The resting height is taken once, so the camera must already be at rest height when Start
    // runs.
    if (Targetcamera) defaultPosY = Targetcamera->localPosition.y;
}

void OfflineHeadBob::Update() {
    if (!Targetcamera) return;
    StepHeadBob(*Targetcamera, controller && controller->ismoving, float(engine().time().deltaTime),
                walkingBobbingSpeed, bobbingAmount, defaultPosY, timer);
}

}  // namespace kampus
