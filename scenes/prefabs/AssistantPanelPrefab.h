// The assistant's input panel: question field, send button and waiting indicator, with the speech
// through which its replies are spoken in the scene's dialogue box.
#pragma once

#include "npc/DialogManager.h"
#include "npc/GPTManager.h"
#include "npc/PlayDialogSimple.h"
#include "platform/engine/Engine.h"

namespace kampus::scenes {

struct AssistantPanel {
    GPTManager& manager;  // on `panel`, which the scene shows when the player talks to the assistant
    GameObject& panel;
    PlayDialogSimple& speech;
};

// Makes the root object "Assistant" with the hidden panel "AssistantPanel". Enter in the field and
// the send button both send; the close button hides the panel.
AssistantPanel AssistantPanelPrefab(Engine& engine, DialogManager& dialog);

}  // namespace kampus::scenes
