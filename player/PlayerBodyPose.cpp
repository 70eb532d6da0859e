#include "player/PlayerBodyPose.h"

#include <algorithm>
#include <array>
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

using Angles = std::array<kit::CharacterModel::LimbAngles, kit::CharacterModel::kLimbCount>;

// The arms (and for the dance the legs) of a gesture `t` seconds after it began.
Angles gestureAngles(int gesture, float t, Angles base) {
    const float beat = std::sin(t * 2 * kPi * 2);
    switch (gesture) {
    case 1:  // wave: the right hand high and to the side, rocking
        base[kit::CharacterModel::kRightArm] = {25, 140 + 22 * beat};
        break;
    case 2:  // point: the right arm straight ahead
        base[kit::CharacterModel::kRightArm] = {88, 6};
        break;
    case 3: {  // dance: both arms overhead swaying, a step on each beat
        const float sway = std::sin(t * 2 * kPi * 1.5f);
        base[kit::CharacterModel::kRightArm] = {20 * sway, 120 + 30 * sway};
        base[kit::CharacterModel::kLeftArm] = {-20 * sway, 120 - 30 * sway};
        base[kit::CharacterModel::kRightLeg].forward += 18 * beat;
        base[kit::CharacterModel::kLeftLeg].forward -= 18 * beat;
        break;
    }
    default: break;
    }
    return base;
}

Angles blend(const Angles& a, const Angles& b, float w) {
    Angles out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {a[i].forward + (b[i].forward - a[i].forward) * w, a[i].outward + (b[i].outward - a[i].outward) * w};
    return out;
}

}  // namespace

void PlayerBodyPose::Start() {
    if (animator) animator->triggerSet.Subscribe([this](const std::string& t) { startGesture(t); }, lifetime());
}

void PlayerBodyPose::startGesture(const std::string& trigger) {
    if (trigger == "Wave") gesture_ = Gesture::Wave, gestureLeft_ = kWaveSeconds;
    else if (trigger == "Point") gesture_ = Gesture::Point, gestureLeft_ = kPointSeconds;
    else if (trigger == "Dance") gesture_ = Gesture::Dance, gestureLeft_ = kDanceSeconds;
    else return;
    gestureTime_ = 0;
}

void PlayerBodyPose::LateUpdate() {
    if (!animator || !model) return;
    const float dt = float(engine().time().deltaTime);
    const bool sit = animator->GetBool("Sit");
    const bool walk = animator->GetBool("Walk") && !sit;
    const bool run = walk && animator->GetBool("Run");
    const float swingTarget = run ? kRunSwing : walk ? kWalkSwing : 0;
    // Blending over a fixed time whatever the size of the change.
    swing_ = approach(swing_, swingTarget, dt * kBlendRate * kRunSwing);
    bend_ = approach(bend_, sit ? kSitBend : 0, dt * kBlendRate * kSitBend);
    if (walk) phase_ = std::fmod(phase_ + dt * (run ? kRunSteps : kWalkSteps) * kPi, 2 * kPi);
    const float s = std::sin(phase_);
    model->SetLimbPose(swing_ * s, swing_ * s * 0.8f, bend_);
    if (!gesturing()) return;
    gestureTime_ += dt;
    gestureLeft_ = std::max(0.f, gestureLeft_ - dt);
    // Into the gesture and back out over a quarter second each, so it never snaps.
    const float weight = std::clamp(std::min(gestureTime_, gestureLeft_) * 4, 0.f, 1.f);
    const Angles walking = model->limbAngles();
    model->SetLimbAngles(blend(walking, gestureAngles(int(gesture_), gestureTime_, walking), weight));
}

}  // namespace kampus
