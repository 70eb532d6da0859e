/*
 * Runs as a coroutine that reads the target's name after the pause, not before it.
 */
#include "core/SceneLoader.h"

#include "platform/engine/Engine.h"

namespace kampus {

Routine SceneLoader::LoadTarget() {
    co_await Wait(kWaitSeconds);
    engine().scenes().LoadScene(engine().prefs().GetString("targetScene", ""));
}

}  // namespace kampus
