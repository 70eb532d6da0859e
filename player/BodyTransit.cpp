/*
 * Each transfer runs as its own coroutine on the body's one BodyTransit, and their shared count,
 * running_, decides which of them restores movement.
 */
#include "player/BodyTransit.h"

#include "platform/engine/GameObject.h"
#include "player/BodyTransfer.h"

namespace kampus {

BodyTransit& BodyTransit::of(GameObject& body) {
    if (auto* transit = body.GetComponent<BodyTransit>()) return *transit;
    return body.AddComponent<BodyTransit>();
}

void BodyTransit::Transfer(Vec3 position, std::optional<Quat> rotation) { StartRoutine(run(position, rotation)); }

Routine BodyTransit::run(Vec3 position, std::optional<Quat> rotation) {
    GameObject& body = gameObject();
    ++running_;
    SetBodyMovementEnabled(body, false);
    co_await Wait(kBodyTransferSettle);
    body.SetPosition(position);
    if (rotation) body.SetRotation(*rotation);
    co_await Wait(kBodyTransferResume);
    // Transfers begun at 0 s and 0.3 s: the first ends at 0.7 s with the count at 1, the second
    // restores movement at 1.0 s.
    if (--running_ == 0) SetBodyMovementEnabled(body, true);
}

}  // namespace kampus
