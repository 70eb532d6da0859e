/*
 * Compares the car's position with last frame's and shifts the bodies inside by the difference,
 * sideways movement included.
 */
#include "world/LiftCarRiders.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"

namespace kampus {
namespace {

// A body resting on the floor floats a skin above it; one that sank a little this frame still rides.
constexpr float kBelowFloorTolerance = 0.25f;

// The lowest point of the capsule: with position y 5, centre y 1, height 2 and scale 1 it is 5 + 1
// - 1 = 5.
Vec3 feetOf(const CharacterController& body) {
    const GameObject& o = body.gameObject();
    const Vec3 scale = o.lossyScale();
    return o.position() + Vec3::scale(body.center, scale) - Vec3{0, body.height * std::abs(scale.y) / 2, 0};
}

}  // namespace

void LiftCarRiders::Start() { lastAt_ = gameObject().position(); }

bool LiftCarRiders::inside(Vec3 feet, Vec3 carAt) const {
    // Undoes the car's rotation, so size applies along the car's own axes.
    const Vec3 local = gameObject().rotation().inverse() * (feet - carAt);
    return std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.z / 2 && local.y >= -kBelowFloorTolerance &&
           local.y <= size.y;
}

void LiftCarRiders::Update() {
    const Vec3 at = gameObject().position();
    const Vec3 moved = at - lastAt_;
    if (moved.length() > 0) {
        for (CharacterController* body : engine().FindObjectsOfType<CharacterController>()) {
            // Tested against the car's previous position, because the bodies have not moved with
            // it yet.
            if (!body->isActiveAndEnabled() || !inside(feetOf(*body), lastAt_)) continue;
            GameObject& o = body->gameObject();
            o.SetPosition(o.position() + moved);
        }
    }
    lastAt_ = at;
}

}  // namespace kampus
