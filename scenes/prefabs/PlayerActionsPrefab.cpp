#include "scenes/prefabs/PlayerActionsPrefab.h"

#include "scenes/prefabs/FeedbackPrefabs.h"

namespace kampus::scenes {

PlayerActions PlayerActionsPrefab(Engine& engine, GameObject& hud, const StuckBounds& bounds) {
    // The stuck question is asked on the scene's confirmation panel.
    if (!engine.FindObjectOfType<NotificationSystem>(true)) FeedbackPrefabs(engine);
    return {EmoteMenuPrefab(engine, hud), StuckRecoveryPrefab(engine, hud, bounds)};
}

}  // namespace kampus::scenes
