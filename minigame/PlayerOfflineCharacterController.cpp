/*
 * Turns each frame's input into one move of the body: vertical speed first, then yaw, then the
 * walking direction, which depends on that yaw. It also publishes ismoving, which the head bob
 * reads, and sets the camera's field of view. Trigger contacts are handled apart from this and
 * pass pick-ups on to the round.
 */
#include "minigame/PlayerOfflineCharacterController.h"

#include "minigame/MiniGame1Controller.h"
#include "minigame/PlayerOfflineInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/media/SoundEffect.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace kampus {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;
constexpr float kShortestDirection = 0.00001f;

}  // namespace

void PlayerOfflineCharacterController::Start() {
    if (!_playerInput) _playerInput = gameObject().GetComponent<PlayerOfflineInput>();
    if (!_characterController) _characterController = gameObject().GetComponent<CharacterController>();
    inputMode = StoredInputMode(engine());
}

void PlayerOfflineCharacterController::SetControlsEnabled(bool enabled) {
    // Cleared here because Update, which normally sets it, stops with the component; a stale true
    // would keep the head bobbing.
    if (!enabled) ismoving = false;
    SetEnabled(enabled);
    if (_characterController) _characterController->SetEnabled(enabled);
}

Vec3 PlayerOfflineCharacterController::direction() const {
    const GameObject& body = gameObject();
    Vec3 forward = body.forward();
    // Flattened so that a tilted body does not walk up or down.
    forward.y = 0;
    const Vec3 dir = body.right() * _playerInput->Horizontal + forward * _playerInput->Vertical;
    // Normalizing keeps diagonals from being faster: input 1 and 1 has length 1.41 and is cut to
    // 1. It also brings a half-pushed stick to full speed. Near-zero input becomes exactly zero,
    // which the ismoving test relies on.
    return dir.length() > kShortestDirection ? dir.normalized() : Vec3::zero();
}

void PlayerOfflineCharacterController::Update() {
    if (!_playerInput) return;
    PlayerOfflineInput& in = *_playerInput;
    GameObject& body = gameObject();
    const float dt = float(engine().time().deltaTime);

    // Not reset on the ground: it keeps growing downward until a jump replaces it.
    _ySpeed += engine().service<Physics>().gravity.y * dt;
    // Assigned after gravity is added, so a jump starts at exactly _jumpSpeed however far _ySpeed
    // had fallen.
    if (_characterController && _characterController->isGrounded() && in.Jump) _ySpeed = _jumpSpeed;
    const float speed = in.Sprint ? 2 * _moveRate : _moveRate;

    if (in.cameraMode == CameraMode::FPS) {
        const float rate = inputMode == InputMode::MouseKeyboard ? kMouseYawRate : RotationSensitivityTouch;
        body.SetRotation(Quat::axisAngle(Vec3::up(), in.CamH * dt * rate * kDegrees) * body.rotation());
    }

    const Vec3 dir = direction();
    // The vertical speed is scaled by the walking speed too.
    const Vec3 move = Vec3{dir.x, dir.y + _ySpeed, dir.z} * (speed * dt);
    // A jump at 2.2 rises at first by 8.8 units per second when walking at 4, and by 17.6 when
    // sprinting at 8.
    if (_characterController) _characterController->Move(move);

    ismoving = dir.x != 0 || dir.z != 0;
    if (ismoving) in.Duduk = false;
    if (_playerCam) _playerCam->fieldOfView = ismoving && in.Sprint ? kRunFieldOfView : kWalkFieldOfView;
}

void PlayerOfflineCharacterController::OnTriggerEnter(Collider& other) {
    Log::Info("dete");
    MiniGame1Controller* round = game1GameManager;
    // Nothing is picked up while the menu pauses the round, nor once it has ended (the score is sent).
    if (!round || round->ispause || round->isend) return;
    GameObject& model = other.gameObject();
    const bool coin = model.tag == kCoinTag;
    if (!coin && model.tag != kDiamondTag) return;
    // The trigger sits on the model, two levels below the spot, and it is the spot that has to go.
    GameObject* collectible = model.parent();
    GameObject* spot = collectible ? collectible->parent() : nullptr;
    // Guards against counting a spot twice when another contact arrives after Destroy was called
    // on it.
    if (!spot || spot->destroyed()) return;
    spot->Destroy();
    if (coin) round->OnGotCoin();
    else round->OnGotDiamond();
    if (audicling) audicling->Play();
}

}  // namespace kampus
