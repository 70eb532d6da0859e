/*
 * Each frame moves openness toward the animator's bool and places the leaf relative to its
 * starting position.
 */
#include "world/SlidingDoor.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kampus {

void SlidingDoor::Start() {
    if (leaf) closedAt_ = leaf->localPosition;
}

void SlidingDoor::Update() {
    if (!leaf || !animator) return;
    const float wanted = animator->GetBool("Open") ? 1.f : 0.f;
    const float step = seconds > 0 ? float(engine().time().deltaTime) / seconds : 1.f;
    // Clamping to the target prevents overshoot: 0.95 plus a step of 0.1 gives 1.
    openness_ = wanted > openness_ ? std::min(wanted, openness_ + step) : std::max(wanted, openness_ - step);
    leaf->localPosition = closedAt_ + openOffset * openness_;
}

}  // namespace kampus
