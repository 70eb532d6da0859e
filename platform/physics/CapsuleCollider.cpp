#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace kampus {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeCapsule(float radius, float height) {
    // Bullet's capsule height is the straight part between the caps.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2 * radius));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 worldScale) const {
    const float across = std::max(std::abs(worldScale.x), std::abs(worldScale.z));
    return makeCapsule(radius * across, height * std::abs(worldScale.y));
}

}  // namespace kampus
