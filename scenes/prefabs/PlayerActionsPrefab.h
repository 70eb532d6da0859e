// What the local player can do from the world's interface besides walking: the emote menu and the
// stuck recovery, with the confirmation panel the recovery asks on.
#pragma once

#include "scenes/prefabs/EmoteMenuPrefab.h"
#include "scenes/prefabs/StuckRecoveryPrefab.h"

namespace kampus::scenes {

struct PlayerActions {
    EmoteMenu emotes;
    StuckRecovery stuck;
};

// Call from a world scene's builder, after BuildWorldNetworking (which makes the game state), with
// the interface shown once connected; a scene without a NotificationSystem yet gets one.
PlayerActions PlayerActionsPrefab(Engine& engine, GameObject& hud, const StuckBounds& bounds);

}  // namespace kampus::scenes
