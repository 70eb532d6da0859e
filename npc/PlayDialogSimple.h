// One prepared speech of a character (or a button), played through the scene's dialogue box; the
// assistant and the mini-game account check speak through it too.
#pragma once

#include <string>

#include "npc/DialogManager.h"

namespace kampus {

class PlayDialogSimple : public Component {
public:
    std::string caller = "duzov";
    std::string dialog =
        "hallow hallow,namaku adalah rovedev ,sekarang btw ada event dan akan dapet hadia jika kamu juara 1 "
        "loh,apakah kamu mau bermain permainan itu??";
    bool showOkCancle = false;
    bool closedialogwhendone = false;
    bool iscontinue = false;
    bool stopWhenDone = false;
    DialogManager* dialogManager = nullptr;
    float WaitTime = 0;
    OnDialogDone actionWhenDone;

    void PlayDialog();
    // Straight into the mini-game scene (no loader scene): bound to a choice button or the completion event.
    void OpenSceneMinigame();
};

}  // namespace kampus
