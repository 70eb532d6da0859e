#include "player/IamStuckHelper.h"

#include "core/GameManager.h"
#include "core/NotificationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "player/BodyTransit.h"

namespace kampus {
namespace {

GameObject* currentPlayer(const Engine& engine) {
    GameManager* game = GameManager::_instace.of(engine);
    return game ? game->_currentPlayer : nullptr;
}

}  // namespace

void IamStuckHelper::AskToTP() {
    NotificationSystem* dialogs = NotificationSystem::instance.of(engine());
    if (!dialogs) {
        Log::Warn("The stuck question needs the scene's confirmation panel; this scene has none");
        return;
    }
    dialogs->ShowConfirmDialog([this, alive = lifetime()] {
        if (!alive.expired()) ImStuck();
    }, kTitle, kText);
}

void IamStuckHelper::ImStuck() { StartRoutine(waitToBackToSpawn()); }

Routine IamStuckHelper::waitToBackToSpawn() {
    Log::Info("TP");
    GameObject* player = currentPlayer(engine());
    // Before the owner's player exists there is nobody to carry back.
    if (player) BodyTransit::of(*player).Transfer(backPoint, std::nullopt);
    co_return;
}

bool IamStuckHelper::IsOutsideWorld(Vec3 position) const {
    if (position.y < lowestHeight) return true;
    const Vec3 across{position.x - worldCenter.x, 0, position.z - worldCenter.z};
    return across.length() > worldRadius;
}

void IamStuckHelper::Update() {
    GameObject* player = currentPlayer(engine());
    if (!player) {
        armed_ = false;
        return;
    }
    // A player is armed only once seen inside: a body that arrives outside and is then placed at the
    // spawn point has not fallen.
    if (!IsOutsideWorld(player->position())) {
        armed_ = true;
        return;
    }
    if (!armed_) return;
    armed_ = false;
    Log::Info("The player left the world; offering the way back");
    AskToTP();
}

}  // namespace kampus
