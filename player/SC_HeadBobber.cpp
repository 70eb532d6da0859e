/*
 * Start notes the object's resting height and movement controller, and Update passes them with the
 * running timer to StepHeadBob; an object without a controller counts as standing still.
 */
#include "player/SC_HeadBobber.h"

#include "platform/engine/Engine.h"
#include "player/HeadBob.h"
#include "player/PlayerCharacterController.h"

namespace kampus {

void SC_HeadBobber::Start() {
    Camera = &gameObject();
    controller = gameObject().GetComponent<PlayerCharacterController>();
    defaultPosY = gameObject().localPosition.y;
}

void SC_HeadBobber::Update() {
    StepHeadBob(gameObject(), controller && controller->ismoving, float(engine().time().deltaTime), walkingBobbingSpeed,
                bobbingAmount, defaultPosY, timer);
}

}  // namespace kampus
