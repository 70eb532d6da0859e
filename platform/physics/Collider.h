// The base of every collider: a shape placed at its object's world transform, in the engine's
// collision world while the object is active and the component enabled. A trigger is met by ray
// casts only when asked and never blocks a character; it reports what enters and leaves it.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace kampus {

class Physics;

class Collider : public Component {
public:
    Collider();  // out of line: Bullet's types are complete only there
    ~Collider() override;

    bool isTrigger = false;
    // Scene geometry that never moves once in the world: queries skip bringing it up to date, which
    // keeps a ray or a character's sweep cheap in a scene of thousands of walls and paving stones.
    // Disabling and enabling it again places it anew.
    bool isStatic = false;
    Vec3 center;  // the shape's centre in the object's local frame

    // In the collision world now (active, enabled, not destroyed).
    bool registered() const { return physics_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape for the object's current world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const = 0;
    // The fields makeShape reads; a change rebuilds the shape.
    virtual Vec3 shapeFields() const = 0;
    // Where the shape's centre is and how it is turned, in world space.
    virtual Vec3 worldCenter() const;
    virtual Quat worldRotation() const;

    const btCollisionShape* shape() const { return shape_.get(); }

private:
    friend class Physics;
    enum class Synced { Same, Moved, Reshaped };
    // Brings the Bullet object up to the object's transform and the shape's fields.
    Synced sync();

    Physics* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    Vec3 syncedCenter_, syncedScale_, syncedFields_;
    Quat syncedRotation_;
};

}  // namespace kampus
