// The account check in front of the mini-game: guests hear one speech, account holders another
// (the high-score table needs an account).
#pragma once

#include "npc/PlayDialogSimple.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class MiniGameCheckAccount : public Component {
public:
    PlayDialogSimple* GuestDialog = nullptr;
    PlayDialogSimple* OKDialog = nullptr;

    void Check();
};

}  // namespace kampus
