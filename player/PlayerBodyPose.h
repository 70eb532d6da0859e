// Plays the movement animation of one avatar body from its animator's bools: arms and legs swing
// while "Walk" is on (wider and faster with "Run"), the legs bend forward with "Sit". Every copy
// plays it from the bools it has, so remote bodies walk as their owners move them.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class Animator;
namespace kit {
class CharacterModel;
}

class PlayerBodyPose : public Component {
public:
    Animator* animator = nullptr;
    kit::CharacterModel* model = nullptr;

    // Swing in degrees at the arms and legs, and steps per second (one step is half a cycle).
    static constexpr float kWalkSwing = 28, kRunSwing = 50;
    static constexpr float kWalkSteps = 2.2f, kRunSteps = 3.4f;
    static constexpr float kSitBend = 85;
    // How quickly a swing grows or fades (per second), so starting and stopping do not snap.
    static constexpr float kBlendRate = 8;

protected:
    void LateUpdate() override;

private:
    float phase_ = 0;  // radians
    float swing_ = 0;  // current amplitude, degrees
    float bend_ = 0;
};

}  // namespace kampus
