/*
 * Ties a body's movement to the network tick instead of the frame. Awake collects the parts and
 * subscribes OnTick, which hands work to the prediction object; that object calls back into
 * MoveAndRotate and Reconciliation. The server's copy replicates an empty record and reports its
 * transform, the owner's copy feeds in fresh input, and other copies do nothing on a tick.
 */
#include "player/CharacterControllerServerAuthorative.h"

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetworkManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/PlayerCameraRotator.h"
#include "player/PlayerInput.h"

namespace kampus {

void CharacterControllerServerAuthorative::Awake() {
    GameObject& body = gameObject();
    if (!_playerInput) _playerInput = body.GetComponentInChildren<PlayerInput>(true);
    if (!_characterController) _characterController = body.GetComponentInChildren<CharacterController>(true);
    if (!_animator) _animator = body.GetComponentInChildren<Animator>(true);
    cameraRotator_ = body.GetComponentInChildren<PlayerCameraRotator>(true);
    // Replayed moves run back to back inside one tick, so physics has to be stepped by hand for
    // them.
    prediction_.onReplayStep = [this] { engine().service<Physics>().Simulate(); };
    tickSource_ = net::NetworkManager::Find(engine());
    if (tickSource_) tickHandle_ = tickSource_->timeManager().OnTick.Subscribe([this] { OnTick(); }, lifetime());
}

// The saved pointer is only compared, not followed, until a fresh lookup returns the same manager.
void CharacterControllerServerAuthorative::OnDestroy() {
    // The network manager may have gone first (a scene change tears everything down).
    if (tickSource_ && net::NetworkManager::Find(engine()) == tickSource_)
        tickSource_->timeManager().OnTick.Unsubscribe(tickHandle_);
    tickSource_ = nullptr;
}

void CharacterControllerServerAuthorative::OnStartClient() {
    // Observer copies are placed by the transform synchronisation alone.
    if (_characterController && !IsServer() && !IsOwner()) _characterController->SetEnabled(false);
}

bool CharacterControllerServerAuthorative::OnBehaviourData(std::span<const std::uint8_t> payload, int sender) {
    return prediction_.Receive(payload, sender);
}

double CharacterControllerServerAuthorative::tickDuration() const {
    net::NetworkManager* m = networkManager();
    // Without a network manager the step still gets a usable length, 1/30 s.
    return m ? m->timeManager().tickDelta() : 1.0 / 30.0;
}

MoveRotateData CharacterControllerServerAuthorative::readInput() const {
    if (!_playerInput) return {};
    const float sensitifity = cameraRotator_ ? cameraRotator_->sensitifity : 1.f;
    // Sensitivity is applied here, so the server can run the record without knowing the owner's
    // setting.
    const float turn = _playerInput->CamH * sensitifity;
    if (turn == 0 && _playerInput->Horizontal == 0 && _playerInput->Vertical == 0) return {};
    return {_playerInput->Horizontal, _playerInput->Vertical, turn};
}

void CharacterControllerServerAuthorative::OnTick() {
    if (!isActiveAndEnabled()) return;
    if (IsServer()) {
        prediction_.Replicate({});
        // Sent after the move, so the reported transform already includes this tick's step.
        prediction_.Reconcile(ReconcileData(gameObject().position(), gameObject().rotation()));
    } else if (IsOwner()) {
        // The correction comes before the new input, which then starts from the corrected place.
        prediction_.Reconcile();
        prediction_.Replicate(readInput());
    }
}

void CharacterControllerServerAuthorative::MoveAndRotate(MoveRotateData md, bool /*asServer*/, bool /*replaying*/) {
    constexpr float kRadians = 3.14159265358979f / 180.f;
    const float dt = float(tickDuration());
    GameObject& body = gameObject();
    // A turn input of 1 over a 1/30 s tick gives 150 / 30 = 5 degrees, about the world's vertical
    // axis.
    body.SetRotation(Quat::axisAngle(Vec3::up(), md.h * dt * kTurnDegreesPerSecond * kRadians) * body.rotation());

    Vec3 forward = body.forward();
    // Flattened so that a tilted body does not walk into the ground or the air.
    forward.y = 0;
    Vec3 dir = forward * md.Vertical + body.right() * md.Horizontal;
    // Normalising makes a diagonal no faster than a straight walk; a half-pushed stick also walks
    // at full speed.
    dir = dir.length() < 1e-5f ? Vec3::zero() : dir.normalized();

    if (_characterController) {
        const float gravityY = engine().service<Physics>().gravity.y;
        _characterController->Move((dir + Vec3{0, gravityY, 0}) * _moveRate * dt);
    }
    // Follows the wanted direction, not the distance covered, so walking against a wall still
    // plays the walk.
    if (_animator) _animator->SetBool("Walk", dir.x != 0 || dir.z != 0);
}

void CharacterControllerServerAuthorative::Reconciliation(ReconcileData rd, bool /*asServer*/) {
    gameObject().SetPosition(rd.Position);
    gameObject().SetRotation(rd.Rotation);
}

}  // namespace kampus
