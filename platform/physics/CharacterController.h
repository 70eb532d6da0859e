// A character's body: an upright capsule moved only by Move(), which collides and slides along what
// it meets, steps over ledges up to `stepOffset`, does not climb slopes steeper than `slopeLimit`
// and reports where it touched. Move works at once, so a replay may call it several times a frame.
#pragma once

#include "platform/physics/Collider.h"

namespace kampus {

// Where the last Move touched something (bits).
enum CollisionFlags : unsigned { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class Physics;
struct RaycastHit;

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees from the horizontal
    // The gap kept between the capsule and what it rests on, so it never starts a move inside it.
    float skinWidth = 0.01f;

    // Moves by `displacement` (world units) as far as the world lets it; returns the flags.
    CollisionFlags Move(Vec3 displacement);
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 worldScale) const override;
    Vec3 shapeFields() const override { return {radius, height, 0}; }
    // Upright whatever the object's rotation; the centre follows the object's position.
    Vec3 worldCenter() const override;
    Quat worldRotation() const override { return Quat::identity(); }

private:
    enum class Phase { Across, Vertical };
    struct Outcome {
        Vec3 end;
        unsigned flags = kCollidedNone;
        bool landed = false;          // met something below while coming down
        bool landedOnSteep = false;   // ... too steep to stand on
        float landingHeight = 0;      // ... at this height
    };
    Outcome walk(Physics& physics, Vec3 start, Vec3 displacement, float step) const;
    Vec3 slide(Physics& physics, Vec3 from, Vec3 move, Phase phase, Outcome& out) const;
    bool walkable(Vec3 normal) const;
    // Whether a hit met while coming down is something to stand on: a walkable surface, or the
    // walkable top of a ledge whose edge the capsule's round bottom rests on.
    bool standsOn(Physics& physics, const RaycastHit& hit, Vec3 center) const;

    CollisionFlags flags_ = kCollidedNone;
};

}  // namespace kampus
