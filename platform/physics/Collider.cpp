/*
 * Mirrors a component into the Bullet object that Physics keeps in its world. Enabling hands the
 * collider to Physics and disabling takes it out; sync copies transform and fields across and
 * reports how much changed, from which Physics picks the broadphase work.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"

namespace kampus {

Collider::Collider() = default;

Collider::~Collider() {
    // An object torn down without its disable hook (the engine ending) must not stay in the world;
    // its object is half gone, so no hooks run.
    if (physics_) physics_->remove(*this, false);
}

void Collider::OnEnable() { engine().service<Physics>().add(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->remove(*this);
}

Vec3 Collider::worldCenter() const { return gameObject().TransformPoint(center); }

Quat Collider::worldRotation() const { return gameObject().rotation(); }

Collider::Synced Collider::sync() {
    const Vec3 scale = gameObject().lossyScale();
    const Vec3 fields = shapeFields();
    const Vec3 c = worldCenter();
    const Quat r = worldRotation();
    // Scale is built into the shape, so a new scale rebuilds it just as a changed field does; a
    // move or turn alone keeps it.
    const bool reshape = !shape_ || !(scale == syncedScale_) || !(fields == syncedFields_);
    if (!reshape && c == syncedCenter_ && r == syncedRotation_) return Synced::Same;
    if (!object_) object_ = std::make_unique<btCollisionObject>();
    if (reshape) {
        shape_ = makeShape(scale);
        object_->setCollisionShape(shape_.get());
    }
    object_->setWorldTransform(btTransform(toBullet(r), toBullet(c)));
    // Physics finds the collider behind a hit through this pointer.
    object_->setUserPointer(this);
    syncedScale_ = scale;
    syncedFields_ = fields;
    syncedCenter_ = c;
    syncedRotation_ = r;
    return reshape ? Synced::Reshaped : Synced::Moved;
}

}  // namespace kampus
