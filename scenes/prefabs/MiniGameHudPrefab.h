// The mini-game scene's screens: the round's time and score, the start countdown, the end panel
// with the upload's status and its three buttons, the pause menu, the keyboard help and hints, the
// touch controls, and the panel for a user who is not logged in. It fills the round's and the game
// state's references and wires every button.
#pragma once

#include "platform/engine/Engine.h"

namespace kampus {
class MiniGame1Controller;
class MiniGame1GameManager;
}  // namespace kampus

namespace kampus::scenes {

void MiniGameHudPrefab(Engine& engine, MiniGame1Controller& round, MiniGame1GameManager& game);

}  // namespace kampus::scenes
