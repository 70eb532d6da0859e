// What the game state switches when a window takes the controls from the player: the movement
// controller, the camera rotator, the character collider and the look-at ray of the local player.
// The player object implements it; the game state only knows this interface. The world's and the
// mini-game's game states share the steps below.
#pragma once

#include "platform/engine/Screen.h"

namespace kampus {

class Engine;
class GameObject;

class PlayerControls {
public:
    virtual ~PlayerControls() = default;
    virtual void SetControlsEnabled(bool enabled) = 0;
};

// Every PlayerControls part of `player` (none when null) on or off.
void SetPlayerControlsOf(GameObject* player, bool enabled);
// With mouse and keyboard (input mode 1): the pointer as a window wants it ("Enabling Cursor" /
// "disableing Cursor"), or locked and hidden for playing. Touch input leaves the pointer alone.
void ReleasePointer(Engine& engine, int inputMode, bool showMouse, CursorLockMode lockMouse);
void CapturePointer(Engine& engine, int inputMode);

}  // namespace kampus
