// The owner-driven movement of the world player: the owning client walks, runs, jumps and sits its
// own body every frame; the transform synchronisation carries the result to everyone else. Seats,
// teleporters, stuck recovery and the game state switch it off and on.
#pragma once

#include <array>

#include "core/PlayerControls.h"
#include "platform/net/NetworkBehaviour.h"
#include "player/BodyTransfer.h"
#include "player/PlayerInput.h"

namespace kampus {

class Animator;
class Camera;
class CharacterController;
class HeadBob;
namespace net {
class NetworkAnimator;
}

class PlayerCharacterController : public net::NetworkBehaviour, public BodyMovementPart, public PlayerControls {
public:
    CharacterController* _characterController = nullptr;
    Camera* _playerCam = nullptr;
    PlayerInput* _playerInput = nullptr;
    // About 4 m/s walking. The vertical speed is scaled by the walking speed too, so a jump rises
    // _moveRate * _jumpSpeed^2 / (2 g): about 1 m walking (2 m running, where the speed doubles).
    float _moveRate = 4;
    float _sprintRate = 8;  // kept for the scene data; running doubles _moveRate
    float _jumpSpeed = 2.2f;
    float _ySpeed = 0;
    std::array<Animator*, 2> _animator{};
    std::array<net::NetworkAnimator*, 2> _netAnimator{};
    bool ismoving = false;
    HeadBob* _HeadBobber = nullptr;
    InputMode inputMode = InputMode::MouseKeyboard;
    float RotationSensitivityTouch = 90;

    static constexpr float kMouseYawRate = 150;  // degrees per second per unit of "Mouse X"
    static constexpr float kRunFieldOfView = 70;
    static constexpr float kWalkFieldOfView = 60;

    // Movement and the character collider together (body transfers, the game state's windows).
    void SetBodyMovementEnabled(bool enabled) override;
    void SetControlsEnabled(bool enabled) override { SetBodyMovementEnabled(enabled); }

protected:
    void Awake() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void Update() override;

private:
    void setBool(const char* name, bool value);
    void setCollider(bool enabled);
    Vec3 direction() const;
};

}  // namespace kampus
