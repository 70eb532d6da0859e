// Puts the local player back where it stood when it last left this scene (PositionSaveHelper), once:
// the saved position is deleted as it is used.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class PlayerLoadPossitionHelper : public Component {
protected:
    void Start() override;
};

}  // namespace kampus
