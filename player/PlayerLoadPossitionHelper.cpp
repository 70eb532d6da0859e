#include "player/PlayerLoadPossitionHelper.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkObject.h"
#include "player/PositionSaveHelper.h"

namespace kampus {

void PlayerLoadPossitionHelper::Start() {
    // Only the player this client walks: the server's copy and the copies of other players stay
    // where the transform synchronisation puts them.
    if (auto* net = gameObject().GetComponent<net::NetworkObject>(); net && (net->IsServer() || (net->IsClient() && !net->IsOwner())))
        return;
    auto& prefs = engine().prefs();
    const std::string& scene = engine().scenes().activeSceneName();
    if (prefs.GetString(scene, "").empty()) return;
    const auto saved = StoredPlayerPos(prefs, scene);
    // The controls are taken only when they can be given back (EnableControll needs the player).
    GameManager* game = GameManager::_instace.of(engine());
    if (game && !game->_currentPlayer) game = nullptr;
    if (game) game->DisableLikeGalery();
    if (saved) {
        gameObject().SetPosition(saved->playerPos.vec());
        const Vec3 r = saved->playerRot.vec();
        gameObject().SetRotation(Quat::euler(r.x, r.y, r.z));
    } else {
        Log::Info("The saved position of " + scene + " is unreadable; it is dropped");
    }
    prefs.DeleteKey(scene);
    if (game) game->EnableControll();
}

}  // namespace kampus
