// The scene's dialogue box: speaker line, typed text and two choice buttons along the bottom of the
// screen, driven by a DialogManager on an object that stays active while the box hides.
#pragma once

#include "npc/DialogManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace kampus::scenes {

struct DialogBox {
    DialogManager& manager;
    ui::Button& yes;  // the scene binds the accepting choice (e.g. PlayDialogSimple::OpenSceneMinigame)
    ui::Button& no;   // closes the box and hides the choices
};

// Makes the root object "DialogManager". `mainUI` is the in-world interface hidden while a dialogue
// opens (may be null). The box and the choice buttons start hidden.
DialogBox DialogBoxPrefab(Engine& engine, GameObject* mainUI);

}  // namespace kampus::scenes
