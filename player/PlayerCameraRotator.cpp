#include "player/PlayerCameraRotator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "player/LocalDriver.h"

namespace kampus {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;

}  // namespace

void PlayerCameraRotator::Awake() {
    if (!_playerInput) _playerInput = gameObject().GetComponent<PlayerInput>();
}

void PlayerCameraRotator::OnStartServer() {
    // Stays, switched off: the object's wire numbering counts its network behaviours.
    Log::Info("Onstart server");
    if (cameras) cameras->Destroy();
    cameras = nullptr;
    SetEnabled(false);
}

void PlayerCameraRotator::OnStartClient() {
    if (!IsOwner()) {
        // Only the owner's camera renders (and hears).
        if (cameras)
            if (auto* camera = cameras->GetComponentInChildren<Camera>(true)) camera->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    _playerInput = gameObject().GetComponent<PlayerInput>();
}

void PlayerCameraRotator::Start() { inputMode = StoredInputMode(engine()); }

void PlayerCameraRotator::dropRigYaw() {
    if (cameras->localRotation.y == 0) return;
    const Vec3 world = cameras->rotation().eulerDegrees();
    cameras->localRotation = Quat::euler(world.x, 0, world.z);
}

void PlayerCameraRotator::Update() {
    if (!cameras || !_playerInput || !DrivenHere(*this)) return;
    const float dt = float(engine().time().deltaTime);
    const bool mouse = inputMode == InputMode::MouseKeyboard;
    dropRigYaw();
    v = mouse ? _playerInput->CamV * sensitifity : _playerInput->CamV;
    const float degrees = mouse ? v * dt * kMousePitchRate : v * dt * RotationSensitivityTouch;
    // About the rig's own left axis: moving the look up tilts the view up. No limit on purpose.
    cameras->localRotation = cameras->localRotation * Quat::axisAngle(-Vec3::right(), degrees * kDegrees);
    const Vec3 world = cameras->rotation().eulerDegrees();
    finalRot = Quat::euler(world.x, world.y, 0);
    cameras->SetRotation(finalRot);
    dropRigYaw();
}

}  // namespace kampus
