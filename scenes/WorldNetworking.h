// The networking part every world scene builds: the networking manager with the player object, the
// server discovery (clients) or the server start (headless), the status screens, player count, ping, chat.
#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerPrefab.h"

namespace kampus {
namespace net {
class NetworkManager;
}
class ServerInfoManager;
class UpdateConnectionStatus;
class PlayerCounter;
class PingDisplays;
class SceneServerStarter;
class ChatSystem;
}  // namespace kampus

namespace kampus::scenes {

struct WorldNetworking {
    net::NetworkManager* manager = nullptr;
    ServerInfoManager* serverInfo = nullptr;     // clients only
    SceneServerStarter* serverStarter = nullptr;  // the headless server only
    UpdateConnectionStatus* status = nullptr;
    PlayerCounter* counter = nullptr;
    PingDisplays* ping = nullptr;
    ChatSystem* chat = nullptr;
    GameObject* gameUI = nullptr;      // the interface shown once connected (count and ping)
    ui::Text* progressText = nullptr;  // first child of the connecting view
    ui::Button* reconnectButton = nullptr;
    ui::Button* mainMenuButton = nullptr;
};

// The spawned player object appears at the same point in every world scene (PlayerStat's spawn), so
// the world scenes lay their walkable floor at this height under it.
inline constexpr float kWorldFloorY = 8.0f;
// The ground plane at the world floor height.
GameObject& MakeWorldGround(Engine& engine, float size, RGBA color, MeshPattern pattern = MeshPattern::None);
// A marker "SpawnPoint" at the player spawn position, with a pad on the floor under it.
GameObject& MakeSpawnPoint(Engine& engine);

// The player object the settings choose: `player_controller` "owner" (the default: the owner-driven
// controller) or "predicted" (CharacterControllerServerAuthorative).
std::function<GameObject&(Engine&)> ChoosePlayerPrefab(PlayerBodies bodies = PlayerBodies::Dressed);

// Call from a world scene's builder after its own objects; a scene with an interface of its own
// points status->mainUI / status->mainCanvas at it afterwards.
WorldNetworking BuildWorldNetworking(Engine& engine);

}  // namespace kampus::scenes
