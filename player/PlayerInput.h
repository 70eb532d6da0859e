// One set of input values for the player, from the mouse and keyboard or from the touch controls,
// read by the movement controllers and the camera rotator. The values are public: seats and the
// on-screen buttons write them too.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {
namespace ui {
class Joystick;
}

class ChatSystem;
class GameObject;

enum class InputMode { TouchScreen = 0, MouseKeyboard = 1 };
enum class CameraMode { FPS = 0, TPS = 1 };

class PlayerInput : public Component {
public:
    float Horizontal = 0;
    float Vertical = 0;
    float CamH = 0;
    float CamV = 0;
    bool Jump = false;
    bool Sprint = false;
    bool Moving = false;
    bool Duduk = false;
    InputMode _inputMode = InputMode::MouseKeyboard;
    CameraMode cameraMode = CameraMode::FPS;
    ChatSystem* _chatSystem = nullptr;
    ui::Joystick* joystick = nullptr;
    GameObject* _kursiOutPos = nullptr;

    void ButtonSwitchCamera();
    void ButtonJump() { Jump = true; }
    void UnJump() { Jump = false; }
    void ButtonSprint() { Sprint = true; }
    void UnSprint() { Sprint = false; }
};

}  // namespace kampus
