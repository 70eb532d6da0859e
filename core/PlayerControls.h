// What the game state switches when a window takes the controls from the player: the movement
// controller, the camera rotator, the character collider and the look-at ray of the local player.
// The player object implements it; the game state only knows this interface.
#pragma once

namespace kampus {

class PlayerControls {
public:
    virtual ~PlayerControls() = default;
    virtual void SetControlsEnabled(bool enabled) = 0;
};

}  // namespace kampus
