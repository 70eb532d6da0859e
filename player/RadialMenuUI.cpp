#include "player/RadialMenuUI.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace kampus {

void RadialMenuUI::Update() {
    const Input& input = engine().input();
    // An "l" typed into the chat is a letter, not the menu key.
    if (input.GetKeyDown(Key::L) && !input.textFocus()) SwitchMenu();
}

void RadialMenuUI::SwitchMenu() {
    ON = !ON;
    for (Animator* a : toSwitch)
        if (a) a->SetBool("Open", ON);
}

}  // namespace kampus
