// The scene's dialogue box: speaker line, typed text and two choice buttons (children of the box,
// shown and hidden with it), driven by a DialogManager on an object that stays active while the box hides.
#pragma once

#include "npc/DialogManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace kampus::scenes {

struct DialogBox {
    DialogManager& manager;
    ui::Button& yes;  // hides the choices; the scene binds what accepting does
    ui::Button& no;   // hides the choices and closes the box
};

// Makes the root object "DialogManager". `mainUI` is the in-world interface hidden while a dialogue
// opens (may be null). The box and the choice buttons start hidden.
DialogBox DialogBoxPrefab(Engine& engine, GameObject* mainUI);

}  // namespace kampus::scenes
