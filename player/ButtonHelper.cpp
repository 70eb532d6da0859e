/*
 * Turns on-screen button calls into calls on the registered inputs; jump and run go through
 * forward, which drives both inputs through the HeldButtonsInput interface.
 */
#include "player/ButtonHelper.h"

#include "player/PlayerInput.h"

namespace kampus {

template <class Fn>
void ButtonHelper::forward(Fn fn) {
    // Buttons pressed before the owner's player exists reach nobody.
    if (playerInput) fn(static_cast<HeldButtonsInput&>(*playerInput));
    if (playerOfflineInput) fn(*playerOfflineInput);
}

// Only playerInput gets this: HeldButtonsInput has no camera call for forward to use.
void ButtonHelper::ButtonSwitchCamera() {
    if (playerInput) playerInput->ButtonSwitchCamera();
}

void ButtonHelper::Jump() { forward([](HeldButtonsInput& in) { in.ButtonJump(); }); }
void ButtonHelper::UnJump() { forward([](HeldButtonsInput& in) { in.UnJump(); }); }
void ButtonHelper::Run() { forward([](HeldButtonsInput& in) { in.ButtonSprint(); }); }
void ButtonHelper::UnRun() { forward([](HeldButtonsInput& in) { in.UnSprint(); }); }

}  // namespace kampus
