// The first-person look up and down: pitches the owner's camera rig by the vertical look input and
// keeps the rig free of yaw and roll of its own (the movement controller turns the whole body). Its
// mouse look factor also scales the turn input of the predicted movement controller.
#pragma once

#include "core/PlayerControls.h"
#include "platform/engine/Math.h"
#include "platform/net/NetworkBehaviour.h"
#include "player/PlayerInput.h"

namespace kampus {

// One frame of the first-person pitch (shared with the mini-game's rotator): drops any yaw of the
// rig relative to the body, turns it by `degrees` about its own left axis, rebuilds its world
// rotation from pitch and yaw without roll and drops relative yaw again. Returns that rotation.
Quat PitchCameraRig(GameObject& rig, float degrees);

class PlayerCameraRotator : public net::NetworkBehaviour, public PlayerControls {
public:
    float v = 0;
    float sensitifity = 1;  // mouse look factor (also the predicted controller's turn factor)
    Quat finalRot;
    PlayerInput* _playerInput = nullptr;
    GameObject* cameras = nullptr;  // the camera rig: camera and listener
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;

    static constexpr float kMousePitchRate = 150;  // degrees per second per unit of input

    void SetControlsEnabled(bool enabled) override { SetEnabled(enabled); }

protected:
    void Awake() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void Start() override;
    void Update() override;
};

}  // namespace kampus
