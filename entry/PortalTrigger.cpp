#include "entry/PortalTrigger.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"

namespace kampus {

bool PortalTrigger::Contains(Vec3 point) const {
    const Vec3 d = point - gameObject().position();
    return std::abs(d.x) <= halfExtents.x && std::abs(d.y) <= halfExtents.y && std::abs(d.z) <= halfExtents.z;
}

GameObject* PortalTrigger::localPlayer() {
    if (GameManager::_instace && GameManager::_instace->_currentPlayer) return GameManager::_instace->_currentPlayer;
    if (owned_ && !ownedAlive_.expired()) return owned_;
    owned_ = nullptr;
    // A scene server has no player of its own.
    auto* manager = net::NetworkManager::Find(engine());
    if (manager && manager->server().started()) return nullptr;
    for (auto* object : engine().FindObjectsOfType<net::NetworkObject>())
        if (object->IsOwner() && object->gameObject().tag == "Player") {
            owned_ = &object->gameObject();
            ownedAlive_ = object->lifetime();
            return owned_;
        }
    return nullptr;
}

void PortalTrigger::Update() {
    GameObject* player = localPlayer();
    if (!player) {
        seenPlayer_ = false;
        return;
    }
    const bool inside = Contains(player->position());
    // A player who first appears standing in the gate has not walked into it.
    const bool entered = seenPlayer_ && inside && !wasInside_;
    seenPlayer_ = true;
    wasInside_ = inside;
    if (entered) onPlayerEnter.Invoke();
}

}  // namespace kampus
