/*
 * Pitches the camera rig each frame from the vertical look input, scaled by frame time and input
 * mode.
 */
#include "minigame/PlayerOfflineCameraRotator.h"

#include "minigame/PlayerOfflineInput.h"
#include "platform/engine/Engine.h"
#include "player/PlayerCameraRotator.h"

namespace kampus {

void PlayerOfflineCameraRotator::Start() {
    if (!_playerInput) _playerInput = gameObject().GetComponent<PlayerOfflineInput>();
    inputMode = StoredInputMode(engine());
}

void PlayerOfflineCameraRotator::Update() {
    if (!cameras || !_playerInput) return;
    const float dt = float(engine().time().deltaTime);
    const bool mouse = inputMode == InputMode::MouseKeyboard;
    v = mouse ? _playerInput->CamV * sensitifity : _playerInput->CamV;
    // Only mouse input carries sensitifity: 0.1 at factor 1 over 0.02 s turns 0.3 degrees.
    finalRot = PitchCameraRig(*cameras, mouse ? v * dt * kMousePitchRate : v * dt * RotationSensitivityTouch);
}

}  // namespace kampus
