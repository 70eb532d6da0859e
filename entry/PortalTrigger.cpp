#include "entry/PortalTrigger.h"

#include "platform/net/NetworkObject.h"
#include "platform/physics/Collider.h"

namespace kampus {
namespace {

// The player object a collider belongs to (tag "Player" on it or on an object above it).
GameObject* playerOf(Collider& collider) {
    for (GameObject* o = &collider.gameObject(); o; o = o->parent())
        if (o->tag == "Player") return o;
    return nullptr;
}

// The body this process moves: the one its connection owns. A body with no network object is a
// local one (a scene without networking).
bool controlledHere(GameObject& player) {
    const auto* network = player.GetComponent<net::NetworkObject>();
    return !network || network->IsOwner();
}

}  // namespace

void PortalTrigger::OnTriggerEnter(Collider& other) {
    GameObject* player = playerOf(other);
    if (player && controlledHere(*player)) onPlayerEnter.Invoke();
}

}  // namespace kampus
