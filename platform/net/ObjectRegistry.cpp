/*
 * Keeps a sorted map from id to object, scene ids below kFirstSpawnedId. A waking scene object
 * sets off a walk that numbers the tree and queues the newly numbered objects for
 * takeNewSceneObjects; addSpawned enters an object under the caller's id. The digest, the listings
 * and the check for remaining scene objects rely on the map's order. The pointers are not owned,
 * so objectDestroyed must run before an object's memory goes.
 */
#include "platform/net/ObjectRegistry.h"

#include <algorithm>
#include <string_view>
#include <typeinfo>

#include "platform/net/NetworkObject.h"
#include "platform/net/SessionAccess.h"

namespace kampus::net {
namespace {

// Parents come before children and siblings keep their order. This order decides the ids, so every
// side must walk alike. A destroyed object hides its whole subtree.
void collectSceneObjects(GameObject& o, std::vector<NetworkObject*>& out) {
    if (o.destroyed()) return;
    for (auto& c : o.components())
        if (auto* n = dynamic_cast<NetworkObject*>(c.get()); n && !n->destroyed()) out.push_back(n);
    for (auto& child : o.children()) collectSceneObjects(*child, out);
}

// FNV-1a, 64 bits: a mismatch check between builds, not a defence against forgery.
struct Fnv {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) value = (value ^ c) * 0x100000001b3ull;
        value = (value ^ 0xFF) * 0x100000001b3ull;  // ends the field, so "ab"+"c" differs from "a"+"bc"
    }
};

}  // namespace

std::uint64_t ObjectRegistry::sceneDigest() const {
    Fnv h;
    // The map is sorted, so scene objects come first and the loop ends at the first spawned id.
    // Behaviours are hashed in list order, so reordering them changes the digest.
    for (auto it = objects_.begin(); it != objects_.end() && it->first < NetworkObject::kFirstSpawnedId; ++it) {
        h.add(std::to_string(it->first));
        h.add(it->second->gameObject().name);
        for (NetworkBehaviour* b : it->second->behaviours()) h.add(typeid(*b).name());
    }
    return h.value;
}

void ObjectRegistry::objectAwake(NetworkObject& object) {
    // One wake numbers the whole tree, so scene objects that wake later already have an id and
    // stop here.
    if (buildingSpawn || SessionAccess::spawned(object) || object.objectId() != NetworkObject::kNoId) return;
    assignSceneIds();
}

void ObjectRegistry::assignSceneIds() {
    std::vector<NetworkObject*> found;
    for (auto& root : engine_.roots()) collectSceneObjects(*root, found);
    for (NetworkObject* o : found) {
        // Ids once given are kept: with 0 to 4 taken, a later walk numbers just the newcomers,
        // from 5, wherever they sit in the tree.
        if (SessionAccess::spawned(*o) || o->objectId() != NetworkObject::kNoId) continue;
        if (nextSceneId_ >= NetworkObject::kFirstSpawnedId) break;  // absurdly many: leave the rest offline
        const std::uint32_t id = nextSceneId_++;
        SessionAccess::setId(*o, id);
        SessionAccess::setRegistry(*o, this);
        SessionAccess::collectBehaviours(*o);
        objects_[id] = o;
        newSceneObjects_.push_back(o);
    }
}

void ObjectRegistry::objectDestroyed(NetworkObject& object) {
    remove(object);
    // Otherwise takeNewSceneObjects could hand out a dangling pointer.
    std::erase(newSceneObjects_, &object);
    // A new scene starts counting again once the last scene object of the old one is gone.
    const bool anyScene = !objects_.empty() && objects_.begin()->first < NetworkObject::kFirstSpawnedId;
    // Relies on remove having run first. Without the reset, a scene following one of 10 objects
    // would start at 10 here but at 0 on a side that loaded it fresh.
    if (!anyScene) nextSceneId_ = 0;
}

void ObjectRegistry::addSpawned(NetworkObject& object, std::uint32_t id) {
    SessionAccess::markSpawned(object);
    SessionAccess::setId(object, id);
    SessionAccess::setRegistry(object, this);
    SessionAccess::collectBehaviours(object);
    objects_[id] = &object;
    ++version_;
}

void ObjectRegistry::remove(NetworkObject& object) {
    auto it = objects_.find(object.objectId());
    // The pointer test spares another object registered under the same id.
    if (it == objects_.end() || it->second != &object) return;
    objects_.erase(it);
    ++version_;
}

bool ObjectRegistry::tickUnused(const NetworkBehaviour& b) { return SessionAccess::networkTickUnused(b); }

void ObjectRegistry::listTickers() {
    tickers_.clear();
    for (auto& [id, o] : objects_)
        for (NetworkBehaviour* b : o->behaviours())
            if (!tickUnused(*b)) tickers_.push_back({o, b});
    // forEachTicker rebuilds the list when the two versions differ; they start out different, so
    // its first run builds it.
    tickersVersion_ = version_;
}

NetworkObject* ObjectRegistry::find(std::uint32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

std::vector<NetworkObject*> ObjectRegistry::sceneObjects() const {
    std::vector<NetworkObject*> out;
    for (auto& [id, o] : objects_)
        if (id < NetworkObject::kFirstSpawnedId) out.push_back(o);
    return out;
}

std::vector<NetworkObject*> ObjectRegistry::spawnedObjects() const {
    std::vector<NetworkObject*> out;
    for (auto it = objects_.lower_bound(NetworkObject::kFirstSpawnedId); it != objects_.end(); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<NetworkObject*> ObjectRegistry::all() const {
    std::vector<NetworkObject*> out;
    for (auto& [id, o] : objects_) out.push_back(o);
    return out;
}

std::vector<NetworkObject*> ObjectRegistry::takeNewSceneObjects() { return std::exchange(newSceneObjects_, {}); }

}  // namespace kampus::net
