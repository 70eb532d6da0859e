// The world HUD of the player's controls: the first-person crosshair and the tool-tip line, the
// keyboard hints, the touch controls (stick, look area, jump / run / camera / use buttons), the
// in-world menu and key-help windows, and the third-person orbit rig. It fills the game state's
// references and wires the buttons to it and to the scene's ButtonHelper.
#pragma once

#include "platform/engine/Engine.h"

namespace kampus {
class GameManager;
}

namespace kampus::scenes {

// Builds the HUD under `hud` (the interface shown once connected) and the orbit rig at the scene root.
void PlayerHudPrefab(Engine& engine, GameObject& hud, GameManager& game);

}  // namespace kampus::scenes
