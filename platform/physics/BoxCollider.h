// A box collider: `size` in the object's local units, centred on `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace kampus {

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;
    Vec3 shapeFields() const override { return size; }
};

}  // namespace kampus
