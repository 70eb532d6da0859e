#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"

namespace kampus {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 worldScale) const {
    const Vec3 half = Vec3::scale(size, worldScale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(toBullet(Vec3{std::abs(half.x), std::abs(half.y), std::abs(half.z)}));
    // Bullet's default margin rounds a box's edges by 4 cm; ours are sharp.
    box->setMargin(0.f);
    return box;
}

}  // namespace kampus
