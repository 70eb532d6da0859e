/*
 * Answers ray casts and sweeps against the enabled colliders and keeps Bullet's world in step with
 * them. Colliders enter through add and leave through remove. A query first runs syncAll, so it
 * sees non-static colliders moved earlier in the same frame; then a callback filters the
 * candidates and keeps the closest hit.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kampus {

namespace {

// Not null for an object in the world: add runs sync, which sets the pointer, before the object
// enters.
Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool layerAllowed(const Collider& c, unsigned mask) {
    const int layer = c.gameObject().layer;
    // The range test keeps the shift defined. Layer 3 with mask 8 gives 8 >> 3 = 1, allowed; layer
    // 2 gives 2, whose low bit is 0, refused.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, unsigned mask, QueryTriggers triggers,
                const Collider* ignored)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers), ignored(ignored) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& c = *colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return &c != ignored && layerAllowed(c, mask) && (!c.isTrigger || triggers == QueryTriggers::Collide);
    }
    unsigned mask;
    QueryTriggers triggers;
    const Collider* ignored;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Collider& self)
        : ClosestConvexResultCallback(from, to), self(self), travel((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& c = *colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return &c != &self && !c.isTrigger;
    }
    // Travelling down (0, -1, 0) onto a floor with normal (0, 1, 0) gives a dot product of -1 and
    // counts; gliding along it gives 0 and is skipped. Returning 1 without calling the base leaves
    // the closest fraction as it was, so surfaces further on are still found.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching a surface while moving away from (or along) it is no hit.
        if (n.dot(travel) > -1e-4) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const Collider& self;
    btVector3 travel;
};

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {}

Physics::~Physics() {
    // Iterates over a copy, because remove erases from colliders_.
    for (Collider* c : std::vector<Collider*>(colliders_)) remove(*c, false);
}

void Physics::add(Collider& c) {
    if (c.physics_) return;
    // Creates the Bullet object on first use, and gives a static collider the place it keeps,
    // since syncAll skips it.
    c.sync();
    world_->world.addCollisionObject(c.object_.get());
    c.physics_ = this;
    colliders_.push_back(&c);
}

void Physics::remove(Collider& c, bool raiseExits) {
    if (c.physics_ != this) return;
    world_->world.removeCollisionObject(c.object_.get());
    c.physics_ = nullptr;
    std::erase(colliders_, &c);
    // A collider that leaves the world (disabled, deactivated, destroyed) leaves its triggers too.
    std::vector<Pair> left;
    for (auto& p : touching_)
        if (p.first == &c || p.second == &c) left.push_back(p);
    // Erased before the exits are raised from the copy, so hooks that change touching_ cannot
    // upset that loop.
    std::erase_if(touching_, [&](const Pair& p) { return p.first == &c || p.second == &c; });
    if (raiseExits)
        for (auto& p : left) raiseExit(*p.first, *p.second);
}

void Physics::syncAll() {
    for (Collider* c : colliders_) {
        if (c->isStatic) continue;  // placed when it came into the world
        switch (c->sync()) {
        case Collider::Synced::Same: break;
        // sync has already written the transform; only the bounding box is stale.
        case Collider::Synced::Moved: world_->world.updateSingleAabb(c->object_.get()); break;
        case Collider::Synced::Reshaped:
            // A new shape needs a new broadphase entry.
            world_->world.removeCollisionObject(c->object_.get());
            world_->world.addCollisionObject(c->object_.get());
            break;
        }
    }
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           QueryTriggers triggers, const Collider* ignored) {
    const Vec3 dir = direction.normalized();
    // The distance test is a negation so that NaN is refused too.
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    syncAll();
    const float length = std::min(maxDistance, kUnlimited);
    const btVector3 from = toBullet(origin), to = toBullet(origin + dir * length);
    RayCallback cb(from, to, layerMask, triggers, ignored);
    world_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // With a length of 20, a hit at fraction 0.25 is 5 units away.
    return RaycastHit{fromBullet(cb.m_hitPointWorld), fromBullet(cb.m_hitNormalWorld.normalized()),
                      float(cb.m_closestHitFraction) * length, colliderOf(cb.m_collisionObject)};
}

std::optional<RaycastHit> Physics::Sweep(const Collider& mover, Vec3 from, Vec3 to) {
    const float length = (to - from).length();
    if (length < 1e-6f || !mover.shape()) return std::nullopt;
    syncAll();
    // Read after syncAll, which may rebuild the mover's shape and free the old one. The cast is
    // unchecked: a mover's shape must be convex.
    const auto* shape = static_cast<const btConvexShape*>(mover.shape());
    const btQuaternion r = toBullet(mover.worldRotation());
    SweepCallback cb(toBullet(from), toBullet(to), mover);
    world_->world.convexSweepTest(shape, btTransform(r, toBullet(from)), btTransform(r, toBullet(to)), cb);
    if (!cb.hasHit()) return std::nullopt;
    return RaycastHit{fromBullet(cb.m_hitPointWorld), fromBullet(cb.m_hitNormalWorld.normalized()),
                      float(cb.m_closestHitFraction) * length, colliderOf(cb.m_hitCollisionObject)};
}

void Physics::fixedStep() {
    // Ray casts and sweeps do not depend on this step, since they sync for themselves.
    if (autoSimulation) Simulate();
}

}  // namespace kampus
