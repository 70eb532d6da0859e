#include "scenes/prefabs/PlayerActionsPrefab.h"

#include "core/GameManager.h"
#include "scenes/prefabs/FeedbackPrefabs.h"

namespace kampus::scenes {

PlayerActions PlayerActionsPrefab(Engine& engine, GameObject& hud, const StuckBounds& bounds) {
    // The emote buttons and the current player are the game state's; the stuck question is the
    // confirmation panel's.
    if (!engine.FindObjectOfType<GameManager>(true)) engine.CreateObject("GameManager").AddComponent<GameManager>();
    if (!engine.FindObjectOfType<NotificationSystem>(true)) FeedbackPrefabs(engine);
    return {EmoteMenuPrefab(engine, hud), StuckRecoveryPrefab(engine, hud, bounds)};
}

}  // namespace kampus::scenes
