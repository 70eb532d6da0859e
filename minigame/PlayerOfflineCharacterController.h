// The mini-game player's movement: walks, runs and jumps its body every frame with the character
// body, and picks up the coins and diamonds its body touches while the round is not paused.
#pragma once

#include "core/PlayerControls.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "player/PlayerInput.h"

namespace kampus {

class Camera;
class CharacterController;
class MiniGame1Controller;
class OfflineHeadBob;
class PlayerOfflineInput;
class SoundEffect;

class PlayerOfflineCharacterController : public Component, public PlayerControls {
public:
    CharacterController* _characterController = nullptr;
    Camera* _playerCam = nullptr;
    PlayerOfflineInput* _playerInput = nullptr;
    float _moveRate = 4;
    float _sprintRate = 8;  // kept for the scene data; running doubles _moveRate
    float _jumpSpeed = 2.2f;
    float _ySpeed = 0;
    bool ismoving = false;
    MiniGame1Controller* game1GameManager = nullptr;
    OfflineHeadBob* _HeadBobber = nullptr;
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;
    SoundEffect* audicling = nullptr;  // the pick-up sound

    static constexpr float kMouseYawRate = 150;  // degrees per second per unit of "Mouse X"
    static constexpr float kRunFieldOfView = 70;
    static constexpr float kWalkFieldOfView = 60;
    static constexpr const char* kCoinTag = "Coin";
    static constexpr const char* kDiamondTag = "Diamond";

    // The game state's switch: this movement and the body's collider together (no collider, no pick-up).
    void SetControlsEnabled(bool enabled) override;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Vec3 direction() const;
};

}  // namespace kampus
