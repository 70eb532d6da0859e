#include "player/PlayerCharacterController.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/HeadBob.h"
#include "player/LocalDriver.h"

namespace kampus {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;
constexpr float kShortestDirection = 0.00001f;

}  // namespace

void PlayerCharacterController::Awake() {
    if (!_playerInput) _playerInput = gameObject().GetComponent<PlayerInput>();
    if (!_characterController) _characterController = gameObject().GetComponent<CharacterController>();
    if (!_HeadBobber) _HeadBobber = gameObject().GetComponentInChildren<HeadBob>(true);
    inputMode = StoredInputMode(engine());
}

void PlayerCharacterController::OnStartServer() {
    // The server's copy is placed by the transform synchronisation alone. This component stays
    // (switched off) because the object's wire numbering counts its network behaviours.
    // The head bob lives on the camera rig and leaves with it (the camera rotator removes the rig).
    if (_characterController) _characterController->Destroy();
    _characterController = nullptr;
    _HeadBobber = nullptr;
    SetEnabled(false);
}

void PlayerCharacterController::OnStartClient() {
    // Remote bodies are placed by the transform synchronisation: no collider of theirs may push ours.
    const bool here = DrivenHere(*this);
    // The spawn's body transfer may have switched movement off already: the collider stays off with it.
    setCollider(here && enabled());
    if (_HeadBobber) _HeadBobber->SetEnabled(here);
    // Remote bodies are never driven here: in a crowd their frame hooks would only cost.
    if (!here) SetEnabled(false);
}

void PlayerCharacterController::SetBodyMovementEnabled(bool enabled) {
    SetEnabled(enabled);
    setCollider(enabled && DrivenHere(*this));
}

void PlayerCharacterController::setCollider(bool enabled) {
    if (_characterController) _characterController->SetEnabled(enabled);
}

void PlayerCharacterController::setBool(const char* name, bool value) {
    for (Animator* a : _animator)
        if (a) a->SetBool(name, value);
}

Vec3 PlayerCharacterController::direction() const {
    const GameObject& body = gameObject();
    Vec3 forward = body.forward();
    forward.y = 0;
    const Vec3 dir = forward * _playerInput->Vertical + body.right() * _playerInput->Horizontal;
    return dir.length() < kShortestDirection ? Vec3::zero() : dir.normalized();
}

void PlayerCharacterController::Update() {
    if (!_playerInput || !DrivenHere(*this)) return;
    PlayerInput& in = *_playerInput;
    GameObject& body = gameObject();
    const float dt = float(engine().time().deltaTime);

    // Any movement input gets up from a seat first, at the seat's exit.
    if (in.Duduk && (in.Horizontal != 0 || in.Vertical != 0)) {
        in.Duduk = false;
        if (in._kursiOutPos) body.SetPosition(in._kursiOutPos->position());
    }
    setBool("Sit", in.Duduk);
    setCollider(!in.Duduk);
    if (in.Duduk) return;

    // Not reset on the ground: it keeps growing downward until a jump replaces it.
    _ySpeed += engine().service<Physics>().gravity.y * dt;
    if (_characterController && _characterController->isGrounded() && in.Jump) {
        _ySpeed = _jumpSpeed;
        for (int i : {1, 0})
            if (_netAnimator[i]) _netAnimator[i]->SetTrigger("Jump");
    }
    const float speed = in.Sprint ? 2 * _moveRate : _moveRate;

    // In third person the look input orbits the camera and leaves the body's facing alone.
    if (in.cameraMode == CameraMode::FPS) {
        const float rate = inputMode == InputMode::MouseKeyboard ? kMouseYawRate : RotationSensitivityTouch;
        body.SetRotation(Quat::axisAngle(Vec3::up(), in.CamH * dt * rate * kDegrees) * body.rotation());
    }

    const Vec3 dir = direction();
    const Vec3 move = Vec3{speed * dir.x, speed * (dir.y + _ySpeed), speed * dir.z} * dt;
    if (_characterController) _characterController->Move(move);

    ismoving = dir.x != 0 || dir.z != 0;
    if (ismoving) in.Duduk = false;
    setBool("Walk", ismoving);

    const bool running = ismoving && in.Sprint;
    if (_playerCam) _playerCam->fieldOfView = running ? kRunFieldOfView : kWalkFieldOfView;
    setBool("Run", running);
}

}  // namespace kampus
