// The first-person camera's pitch on the owning client; its mouse look factor also scales the turn
// input of the predicted movement controller.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "player/PlayerInput.h"

namespace kampus {

class GameObject;

class PlayerCameraRotator : public Component {
public:
    float v = 0;
    float sensitifity = 1;
    Quat finalRot;
    PlayerInput* _playerInput = nullptr;
    GameObject* cameras = nullptr;
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;
};

}  // namespace kampus
