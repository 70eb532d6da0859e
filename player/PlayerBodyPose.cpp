/*
 * Each frame the animator's bools choose target amplitudes, the stored swing and bend step towards
 * them, and a sine of the running phase turns the swing into limb angles.
 */
#include "player/PlayerBodyPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/kit/CharacterModel.h"

namespace kampus {
namespace {

constexpr float kPi = 3.14159265358979f;

float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void PlayerBodyPose::LateUpdate() {
    if (!animator || !model) return;
    const float dt = float(engine().time().deltaTime);
    const bool sit = animator->GetBool("Sit");
    // Sitting overrides walking, and running counts only while walking.
    const bool walk = animator->GetBool("Walk") && !sit;
    const bool run = walk && animator->GetBool("Run");
    const float swingTarget = run ? kRunSwing : walk ? kWalkSwing : 0;
    // Blending over a fixed time whatever the size of the change.
    swing_ = approach(swing_, swingTarget, dt * kBlendRate * kRunSwing);
    // A full bend takes 1/8 s: 8 * 85 = 680 degrees per second.
    bend_ = approach(bend_, sit ? kSitBend : 0, dt * kBlendRate * kSitBend);
    // The phase holds while not walking, so the swing fades out from where the limbs stopped;
    // wrapping at a full cycle keeps the float precise.
    if (walk) phase_ = std::fmod(phase_ + dt * (run ? kRunSteps : kWalkSteps) * kPi, 2 * kPi);
    const float s = std::sin(phase_);
    model->SetLimbPose(swing_ * s, swing_ * s * 0.8f, bend_);
}

}  // namespace kampus
