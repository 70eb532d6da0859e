// The mini-game player's look up and down: pitches its camera rig by the vertical look input, like
// the world player's rotator, with no network role to branch on.
#pragma once

#include "core/PlayerControls.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "player/PlayerInput.h"

namespace kampus {

class GameObject;
class PlayerOfflineInput;

class PlayerOfflineCameraRotator : public Component, public PlayerControls {
public:
    float v = 0;
    float sensitifity = 1;  // mouse look factor
    Quat finalRot;
    PlayerOfflineInput* _playerInput = nullptr;
    GameObject* cameras = nullptr;  // the camera rig
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;

    static constexpr float kMousePitchRate = 150;  // degrees per second per unit of input

    void SetControlsEnabled(bool enabled) override { SetEnabled(enabled); }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kampus
