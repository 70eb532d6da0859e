// Trigger volumes: at each check, the pairs of a trigger and another collider that overlap now are
// compared with those of the last check; each new pair raises OnTriggerEnter and each ended pair
// OnTriggerExit, on the components of both objects.
#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kampus {

namespace {

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self(self) {}
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (p.getDistance() >= 0) return 0;  // touching is not inside
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        auto* c = static_cast<Collider*>(other->getUserPointer());
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<Collider*> found;
};

// The hook runs on every live component of `target`'s object, which may add or remove components.
template <class Hook>
void raiseOn(Engine& engine, Collider& target, Collider& other, Hook hook) {
    std::vector<Component*> components;
    for (auto& c : target.gameObject().components()) components.push_back(c.get());
    for (Component* c : components)
        if (c->isActiveAndEnabled()) engine.runGuarded([&] { hook(*c, other); });
}

}  // namespace

void Physics::Simulate() {
    syncAll();
    std::vector<Pair> now;
    for (Collider* t : colliders_) {
        if (!t->isTrigger) continue;
        OverlapCallback cb(t->object_.get());
        world_->world.contactTest(t->object_.get(), cb);
        // Events follow the order colliders came into the world, not the broadphase's.
        auto rank = [&](Collider* c) { return std::find(colliders_.begin(), colliders_.end(), c) - colliders_.begin(); };
        std::sort(cb.found.begin(), cb.found.end(), [&](Collider* x, Collider* y) { return rank(x) < rank(y); });
        for (Collider* o : cb.found) {
            if (&o->gameObject() == &t->gameObject()) continue;  // an object's own parts
            // Two triggers overlapping are one pair, kept under the one registered first.
            if (o->isTrigger && std::find(now.begin(), now.end(), Pair{o, t}) != now.end()) continue;
            now.push_back({t, o});
        }
    }
    // Hooks may disable or destroy colliders: remove() then drops their pairs and raises their
    // exits, so each pair is checked against what is still touching before it is raised.
    auto has = [](const std::vector<Pair>& list, const Pair& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    std::vector<Pair> ended;
    for (auto& p : touching_)
        if (!has(now, p)) ended.push_back(p);
    for (auto& p : ended) {
        if (!has(touching_, p)) continue;
        std::erase(touching_, p);
        raiseExit(*p.first, *p.second);
    }
    for (auto& p : now) {
        if (has(touching_, p) || !p.first->registered() || !p.second->registered()) continue;
        touching_.push_back(p);
        raiseEnter(*p.first, *p.second);
    }
}

void Physics::raiseEnter(Collider& trigger, Collider& other) {
    raiseOn(engine_, trigger, other, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
    if (&trigger.gameObject() != &other.gameObject())
        raiseOn(engine_, other, trigger, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
}

void Physics::raiseExit(Collider& trigger, Collider& other) {
    raiseOn(engine_, trigger, other, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
    if (&trigger.gameObject() != &other.gameObject())
        raiseOn(engine_, other, trigger, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
}

}  // namespace kampus
