// The player object with predicted movement: the same object as PlayerPrefab, moved on the network
// tick by CharacterControllerServerAuthorative instead of the owner-driven controller, its transform
// decided by the server (which therefore keeps the character controller).
#pragma once

#include "player/PlayerPrefab.h"

namespace kampus {

GameObject& PlayerPrefabServerAuthorative(Engine& engine, PlayerBodies bodies = PlayerBodies::Dressed);

}  // namespace kampus
