/*
 * Hands one prepared speech, with its flags and the address of its completion event, to the
 * scene's dialogue box, or loads the mini-game scene directly.
 */
#include "npc/PlayDialogSimple.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void PlayDialogSimple::PlayDialog() {
    if (!dialogManager) {
        Log::Warn("PlayDialogSimple on " + gameObject().name + " has no dialogue box");
        return;
    }
    dialogManager->PlayDialog(iscontinue, caller, dialog, showOkCancle, closedialogwhendone, &actionWhenDone,
                              stopWhenDone, WaitTime);
}

void PlayDialogSimple::OpenSceneMinigame() { engine().scenes().LoadScene("MiniGame1"); }

}  // namespace kampus
