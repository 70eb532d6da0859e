// The owner-driven movement of the world player: the owning client walks, runs, jumps and sits its
// own body every frame; the transform synchronisation carries the result to everyone else. Seats,
// teleporters, stuck recovery and the game state switch it off and on.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "player/PlayerInput.h"

namespace kampus {

class Animator;
class Camera;
class CharacterController;
class HeadBob;
namespace net {
class NetworkAnimator;
}

class PlayerCharacterController : public Component {
public:
    CharacterController* _characterController = nullptr;
    Camera* _playerCam = nullptr;
    PlayerInput* _playerInput = nullptr;
    float _moveRate = 4;
    float _sprintRate = 8;  // kept for the scene data; running doubles _moveRate
    float _jumpSpeed = 1.2f;
    float _ySpeed = 0;
    std::array<Animator*, 2> _animator{};
    std::array<net::NetworkAnimator*, 2> _netAnimator{};
    bool ismoving = false;
    HeadBob* _HeadBobber = nullptr;
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;
};

}  // namespace kampus
