// Plays the movement animation of one avatar body from its animator's bools: arms and legs swing
// while "Walk" is on (wider and faster with "Run"), the legs bend forward with "Sit". The emote
// triggers play a gesture over it for a moment: "Wave" raises the right hand and waves it, "Point"
// points ahead, "Dance" swings both arms overhead. Every copy plays it from the parameters it has,
// so remote bodies walk and wave as their owners do.
#pragma once

#include <string>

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
    // How long each gesture plays, in seconds.
    static constexpr float kWaveSeconds = 2.0f, kPointSeconds = 1.6f, kDanceSeconds = 3.2f;

    bool gesturing() const { return gestureLeft_ > 0; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    enum class Gesture { None, Wave, Point, Dance };
    void startGesture(const std::string& trigger);
    Gesture gesture_ = Gesture::None;
    float gestureLeft_ = 0, gestureTime_ = 0;

    float phase_ = 0;  // radians
    float swing_ = 0;  // current amplitude, degrees
    float bend_ = 0;
};

}  // namespace kampus
