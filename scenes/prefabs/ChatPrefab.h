// The world HUD's chat: the networked "Chat" scene object with its chat button, unread counter and
// the panel (list of lines, input field, send button) that the button or Tab opens.
#pragma once

#include "platform/engine/Engine.h"
#include "player/ChatSystem.h"

namespace kampus::scenes {

// Builds the chat under `hud` (the interface shown once connected). Every world scene builds it, on
// the server as on the clients, so its network id agrees.
ChatSystem& ChatPrefab(Engine& engine, GameObject& hud);

}  // namespace kampus::scenes
