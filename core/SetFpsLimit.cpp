/*
 * Writes the limit to the engine's shared screen state; nothing here restores the former value.
 */
#include "core/SetFpsLimit.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void SetFpsLimit::Awake() {
    engine().screen().targetFrameRate = kTargetFrameRate;
    Log::Info("Setting FPS");
}

}  // namespace kampus
