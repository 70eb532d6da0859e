/*
 * Builds the Bullet sphere for the largest scale axis by magnitude: radius 0.5 at scale (-3, 1, 2)
 * gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace kampus {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 worldScale) const {
    const float s = std::max({std::abs(worldScale.x), std::abs(worldScale.y), std::abs(worldScale.z)});
    return std::make_unique<btSphereShape>(radius * s);
}

}  // namespace kampus
