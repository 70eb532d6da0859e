// The mini-game player's input values, from the mouse and keyboard or from the touch controls, read
// by its movement controller and camera rotator; H opens and closes the round's menu.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "player/ButtonHelper.h"
#include "player/PlayerInput.h"

namespace kampus {
namespace ui {
class Joystick;
class TouchArea;
}  // namespace ui

class PlayerOfflineInput : public Component, public HeldButtonsInput {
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
    ui::Joystick* joystick = nullptr;

    void ButtonJump() override { Jump = true; }
    void UnJump() override { Jump = false; }
    void ButtonSprint() override { Sprint = true; }
    void UnSprint() override { Sprint = false; }

protected:
    void Start() override;
    void Update() override;

private:
    void readMouseAndKeyboard();
    void readTouch();
    ui::TouchArea* touchArea();

    ui::TouchArea* touch_ = nullptr;
    std::weak_ptr<void> touchAlive_;
};

}  // namespace kampus
