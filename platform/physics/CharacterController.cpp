#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace kampus {

namespace {
constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-5f;
}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::makeShape(Vec3 worldScale) const {
    const float across = std::max(std::abs(worldScale.x), std::abs(worldScale.z));
    return CapsuleCollider::makeCapsule(radius * across, height * std::abs(worldScale.y));
}

Vec3 CharacterController::worldCenter() const {
    return gameObject().position() + Vec3::scale(center, gameObject().lossyScale());
}

bool CharacterController::walkable(Vec3 normal) const {
    constexpr float kDegrees = 3.14159265358979f / 180.f;
    return normal.y >= std::cos(slopeLimit * kDegrees) - 1e-4f;
}

bool CharacterController::standsOn(Physics& physics, const RaycastHit& hit, Vec3 center) const {
    if (walkable(hit.normal)) return true;
    // Look straight down just past the contact, on the far side from the capsule's axis: the top of
    // a ledge whose edge the round bottom met, or more of the same slope.
    const Vec3 outward = Vec3{hit.point.x - center.x, 0, hit.point.z - center.z}.normalized();
    const Vec3 probe = hit.point + outward * 0.02f + Vec3::up() * 0.05f;
    const auto below = physics.Raycast(probe, -Vec3::up(), 0.1f, kAllLayers, QueryTriggers::Ignore, this);
    return below && walkable(below->normal);
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
    if (!registered()) return flags_ = kCollidedNone;
    Physics& physics = engine().service<Physics>();
    const Vec3 start = worldCenter();
    Outcome out = walk(physics, start, displacement, stepOffset);
    // A step must land on something to stand on no higher than the step height: otherwise the body
    // would climb a steep slope, or a ledge's edge, a step at a time.
    const float bottom = start.y - height * std::abs(gameObject().lossyScale().y) / 2;
    const bool tooHigh = out.landed && out.landingHeight > bottom + stepOffset + 2 * skinWidth;
    if (out.end.y > start.y + 1e-4f && (out.landedOnSteep || tooHigh)) out = walk(physics, start, displacement, 0);
    gameObject().SetPosition(gameObject().position() + (out.end - start));
    return flags_ = CollisionFlags(out.flags);
}

// Up by the step height, across, then down by the step height plus the vertical part.
CharacterController::Outcome CharacterController::walk(Physics& physics, Vec3 start, Vec3 displacement,
                                                       float step) const {
    Outcome out;
    const Vec3 across{displacement.x, 0, displacement.z};
    Vec3 pos = start;
    float raised = 0;
    if (step > 0 && across.length() > kMinMove) {
        const auto ceiling = physics.Sweep(*this, pos, pos + Vec3::up() * step);
        raised = ceiling ? std::max(0.f, ceiling->distance - skinWidth) : step;
        pos.y += raised;
    }
    pos = slide(physics, pos, across, Phase::Across, out);
    out.end = slide(physics, pos, Vec3::up() * (displacement.y - raised), Phase::Vertical, out);
    return out;
}

Vec3 CharacterController::slide(Physics& physics, Vec3 from, Vec3 move, Phase phase, Outcome& out) const {
    const Vec3 wanted = move;
    Vec3 pos = from;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = move.length();
        if (length < kMinMove || Vec3::dot(move, wanted) <= 0) break;
        const Vec3 dir = move / length;
        const auto hit = physics.Sweep(*this, pos, pos + move);
        if (!hit) {
            pos += move;
            break;
        }
        const Vec3 n = hit->normal;
        // Stop `skinWidth` short of the surface, measured along its normal.
        const float approach = std::max(0.1f, -Vec3::dot(dir, n));
        const float travel = std::clamp(hit->distance - skinWidth / approach, 0.f, length);
        pos += dir * travel;
        Vec3 rest = dir * (length - travel);

        const bool ground = phase == Phase::Vertical && n.y > 0 ? standsOn(physics, *hit, pos) : walkable(n);
        if (ground) out.flags |= kCollidedBelow;
        else if (n.y < -0.1f) out.flags |= kCollidedAbove;
        else out.flags |= kCollidedSides;
        if (phase == Phase::Vertical && n.y > 0) {
            out.landed = true;
            out.landedOnSteep = !ground;
            out.landingHeight = hit->point.y;
        }

        if (phase == Phase::Vertical && (ground || n.y < 0)) break;  // landed, or met a ceiling
        if (phase == Phase::Across && !ground) {
            // A wall or a steep slope blocks only across: sliding along it never lifts the body.
            Vec3 flat = Vec3{n.x, 0, n.z}.normalized();
            if (flat == Vec3{}) flat = n;
            rest -= flat * Vec3::dot(rest, flat);
        } else {
            rest -= n * Vec3::dot(rest, n);  // along a walkable slope, or down a steep one
        }
        move = rest;
    }
    return pos;
}

}  // namespace kampus
