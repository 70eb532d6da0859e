// The on-screen use button of the touch controls: a press uses what the local player looks at.
// The player's look-at ray finds this helper on the game state's use button and names itself here.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace kampus {

class PlayerRaycast;

class ButtonInteractHelper : public Component {
public:
    PlayerRaycast* Player = nullptr;

    // Names the player's ray; a press after that player is gone does nothing.
    void SetPlayer(PlayerRaycast& player);
    void Interact();

protected:
    void Awake() override;

private:
    std::weak_ptr<void> playerAlive_;
};

}  // namespace kampus
