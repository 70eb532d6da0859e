/*
 * Gives a networked object its registry entry and roles, and numbers the behaviours of its tree.
 * On destruction the sessions it is live in are told first, while its live flags still stand, and
 * the registry after them.
 */
#include "platform/net/NetworkObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/ClientSession.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ServerSession.h"
#include "platform/net/SessionAccess.h"

namespace kampus::net {
namespace {

// Takes an object's own components before its children: a root with A and B and a child with C
// gives 0, 1 and 2. Both sides must build the same order, since these places become the wire
// numbers.
void collect(GameObject& o, NetworkObject& root, std::vector<NetworkBehaviour*>& out) {
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<NetworkBehaviour*>(c.get()); b && !b->destroyed()) out.push_back(b);
    for (auto& child : o.children()) {
        // A nested object with its own identity keeps its behaviours.
        if (auto* n = child->GetComponent<NetworkObject>(); n && n != &root) continue;
        collect(*child, root, out);
    }
}

}  // namespace

bool NetworkObject::IsServer() const { return liveOnServer_; }
bool NetworkObject::IsClient() const { return liveOnClient_; }

bool NetworkObject::IsOwner() const {
    // An unconnected client's connectionId is also kNoConnection, so without the third test it
    // would own scene objects.
    return liveOnClient_ && manager_ && owner_ != kNoConnection && owner_ == manager_->client().connectionId();
}

NetworkObject::~NetworkObject() {
    if (registry_) registry_->objectDestroyed(*this);
}

void NetworkObject::Awake() { engine().service<ObjectRegistry>().objectAwake(*this); }

void NetworkObject::OnDestroy() {
    if (liveOnServer_ && manager_)
        if (auto* s = SessionAccess::server(*manager_)) s->objectDestroyed(*this);
    if (liveOnClient_ && manager_)
        if (auto* c = SessionAccess::client(*manager_)) c->objectDestroyed(*this);
    liveOnServer_ = liveOnClient_ = false;
    if (registry_) registry_->objectDestroyed(*this);
    // Cleared so that the destructor does not report the object a second time.
    registry_ = nullptr;
}

void SessionAccess::collectBehaviours(NetworkObject& o) {
    // Runs once per object; a behaviour added afterwards gets no number.
    if (o.behavioursCollected_) return;
    o.behavioursCollected_ = true;
    std::vector<NetworkBehaviour*> found;
    collect(o.gameObject(), o, found);
    if (found.size() > 255) found.resize(255);  // wire numbers are one byte
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i]->object_ = &o;
        found[i]->index_ = std::uint8_t(i);
    }
    o.behaviours_ = std::move(found);
}

}  // namespace kampus::net
