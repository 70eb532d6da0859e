/*
 * Switches the player's control parts as a group and sets the engine's shared pointer state to
 * match, so that a window or the game can have the mouse.
 */
#include "core/PlayerControls.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void SetPlayerControlsOf(GameObject* player, bool enabled) {
    if (!player) return;
    std::vector<PlayerControls*> parts;
    // Looked up on each call rather than cached, so parts added to the player since the last
    // switch are included.
    player->GetComponentsInChildren(parts);
    for (auto* p : parts) p->SetControlsEnabled(enabled);
}

// Lock and visibility are set independently: a caller may free the pointer and still keep it
// hidden.
void ReleasePointer(Engine& engine, int inputMode, bool showMouse, CursorLockMode lockMouse) {
    if (inputMode != 1) return;
    auto& screen = engine.screen();
    screen.cursorLock = lockMouse;
    Log::Info(showMouse ? "Enabling Cursor" : "disableing Cursor");
    screen.cursorVisible = showMouse;
}

void CapturePointer(Engine& engine, int inputMode) {
    if (inputMode != 1) return;
    auto& screen = engine.screen();
    screen.cursorLock = CursorLockMode::Locked;
    screen.cursorVisible = false;
}

}  // namespace kampus
