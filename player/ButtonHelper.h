// The target of the on-screen jump, run and camera buttons: it forwards each press to the input of
// the world player and of the mini-game player, whichever has registered (both if both have).
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class PlayerInput;

// What the on-screen jump and run buttons drive: held values, set on press and cleared on release.
class HeldButtonsInput {
public:
    virtual ~HeldButtonsInput() = default;
    virtual void ButtonJump() = 0;
    virtual void UnJump() = 0;
    virtual void ButtonSprint() = 0;
    virtual void UnSprint() = 0;
};

class ButtonHelper : public Component {
public:
    PlayerInput* playerInput = nullptr;               // the world player's, set when it starts in touch mode
    HeldButtonsInput* playerOfflineInput = nullptr;  // the mini-game player's

    void ButtonSwitchCamera();
    void Jump();
    void UnJump();
    void Run();
    void UnRun();

private:
    template <class Fn>
    void forward(Fn fn);
};

}  // namespace kampus
