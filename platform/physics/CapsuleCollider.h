// A capsule collider: total `height` (caps included) along the object's local y axis, `radius`
// around it. Shared by the character controller.
#pragma once

#include "platform/physics/Collider.h"

namespace kampus {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;

    // A Bullet capsule of these world dimensions (a height below two radii gives a sphere).
    static std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;
    Vec3 shapeFields() const override { return {radius, height, 0}; }
};

}  // namespace kampus
