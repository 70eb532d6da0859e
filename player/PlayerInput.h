// One set of input values for the player, from the mouse and keyboard or from the touch controls,
// read by the movement controllers and the camera rotator. The values are public: seats and the
// on-screen buttons write them too.
//
// Trap: a program that drives a player itself (the load bots) switches this component off and writes
// the values; while it runs on the owning client it overwrites them every frame.
#pragma once

#include <memory>

#include "platform/net/NetworkBehaviour.h"
#include "player/ButtonHelper.h"

namespace kampus {
namespace ui {
class Joystick;
class TouchArea;
}  // namespace ui

class ChatSystem;
class GameManager;
class GameObject;

enum class InputMode { TouchScreen = 0, MouseKeyboard = 1 };
enum class CameraMode { FPS = 0, TPS = 1 };

// The input mode the player chose in the main menu ("InputOption", mouse and keyboard by default).
InputMode StoredInputMode(Engine& engine);

class PlayerInput : public net::NetworkBehaviour, public HeldButtonsInput {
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
    void ButtonJump() override { Jump = true; }
    void UnJump() override { Jump = false; }
    void ButtonSprint() override { Sprint = true; }
    void UnSprint() override { Sprint = false; }

    static constexpr const char* kTouchAreaName = "touch";

protected:
    void Awake() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void Update() override;

private:
    void applyInputMode();
    void readMouseAndKeyboard();
    void readTouch();
    ui::TouchArea* touchArea();
    void lockPointer();
    void followPointerKeys();

    ui::TouchArea* touch_ = nullptr;
    // Escape let the pointer go (to click the interface's buttons); the mouse does not look around.
    bool pointerFree_ = false;
    std::weak_ptr<void> touchAlive_;
};

}  // namespace kampus
