#include "world/TeleporterHelper.h"

#include "core/GameManager.h"
#include "player/BodyTransit.h"

namespace kampus {

GameObject* TeleporterHelper::localPlayer() const {
    if (playerRaycast) return &playerRaycast->gameObject();
    // The look-at ray and the game state learn of the local player at the same moment.
    GameManager* game = GameManager::_instace.of(engine());
    return game ? game->_currentPlayer : nullptr;
}

void TeleporterHelper::TeleportPlayer(Vec3 pos, Vec3 rotation) {
    GameObject* player = localPlayer();
    if (!player) return;
    BodyTransit::of(*player).Transfer(pos, Quat::euler(rotation.x, rotation.y, rotation.z));
}

}  // namespace kampus
