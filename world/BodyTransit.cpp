/*
 * Moves a body in a coroutine: movement goes off, a settling wait passes, the new place is set,
 * and after a second wait movement comes back. The waits let other transfers start in between, so
 * running_ counts those under way on this body.
 */
#include "world/BodyTransit.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "player/BodyTransfer.h"
#include "player/PlayerCharacterController.h"

namespace kampus {
namespace {

// The movement controller and the character collider every player has, then any other movement
// part of its tree.
void setMovement(GameObject& body, bool enabled) {
    std::vector<PlayerCharacterController*> controllers;
    body.GetComponentsInChildren(controllers);
    for (auto* c : controllers) c->SetEnabled(enabled);
    std::vector<CharacterController*> colliders;
    body.GetComponentsInChildren(colliders);
    for (auto* c : colliders) c->SetEnabled(enabled);
    SetBodyMovementEnabled(body, enabled);
}

}  // namespace

BodyTransit& BodyTransit::of(GameObject& body) {
    if (auto* transit = body.GetComponent<BodyTransit>()) return *transit;
    return body.AddComponent<BodyTransit>();
}

void BodyTransit::Transfer(Vec3 position, std::optional<Quat> rotation) { StartRoutine(run(position, rotation)); }

Routine BodyTransit::run(Vec3 position, std::optional<Quat> rotation) {
    GameObject& body = gameObject();
    ++running_;
    setMovement(body, false);
    co_await Wait(kBodyTransferSettle);
    body.SetPosition(position);
    // Without a rotation the body keeps the way it faces.
    if (rotation) body.SetRotation(*rotation);
    co_await Wait(kBodyTransferResume);
    // Only the last transfer to finish restores movement. With two overlapping, the first brings
    // the count from 2 to 1 and leaves the body held.
    if (--running_ == 0) setMovement(body, true);
}

}  // namespace kampus
