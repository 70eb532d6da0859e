// A sphere collider of `radius` local units around `center` (scaled by the largest scale axis).
#pragma once

#include "platform/physics/Collider.h"

namespace kampus {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;
    Vec3 shapeFields() const override { return {radius, 0, 0}; }
};

}  // namespace kampus
