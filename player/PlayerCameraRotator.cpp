#include "player/PlayerCameraRotator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "player/LocalDriver.h"

namespace kampus {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;

void dropRigYaw(GameObject& rig) {
    if (rig.localRotation.y == 0) return;
    const Vec3 world = rig.rotation().eulerDegrees();
    rig.localRotation = Quat::euler(world.x, 0, world.z);
}

}  // namespace

Quat PitchCameraRig(GameObject& rig, float degrees) {
    dropRigYaw(rig);
    // About the rig's own left axis: moving the look up tilts the view up. No limit on purpose.
    rig.localRotation = rig.localRotation * Quat::axisAngle(-Vec3::right(), degrees * kDegrees);
    const Vec3 world = rig.rotation().eulerDegrees();
    const Quat finalRot = Quat::euler(world.x, world.y, 0);
    rig.SetRotation(finalRot);
    dropRigYaw(rig);
    return finalRot;
}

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


void PlayerCameraRotator::Update() {
    if (!cameras || !_playerInput || !DrivenHere(*this)) return;
    const float dt = float(engine().time().deltaTime);
    const bool mouse = inputMode == InputMode::MouseKeyboard;
    v = mouse ? _playerInput->CamV * sensitifity : _playerInput->CamV;
    finalRot = PitchCameraRig(*cameras, mouse ? v * dt * kMousePitchRate : v * dt * RotationSensitivityTouch);
}

}  // namespace kampus
