#include "player/PlayerControlsPrefab.h"

#include "platform/engine/MeshRenderer.h"
#include "platform/physics/CharacterController.h"
#include "player/HeadBob.h"
#include "player/PlayerCameraRotator.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"

namespace kampus {
namespace {

constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.3f;

}  // namespace

void AddPlayerControls(GameObject& root, std::array<Animator*, 2> animators,
                       std::array<net::NetworkAnimator*, 2> netAnimators, GameObject& rig) {
    // On the root, so that its moves move the whole player (and the transform sync sends them).
    auto& capsule = root.AddComponent<CharacterController>();
    capsule.radius = kBodyRadius;
    capsule.height = kBodyHeight;
    capsule.center = {0, kBodyHeight / 2, 0};

    auto& input = root.AddComponent<PlayerInput>();
    GameObject& eye = rig.child(0);

    auto& controller = root.AddComponent<PlayerCharacterController>();
    controller._characterController = &capsule;
    controller._playerInput = &input;
    controller._playerCam = eye.GetComponent<Camera>();
    controller._animator = animators;
    controller._netAnimator = netAnimators;
    // On the rig, after the controller: it goes wherever the rig goes (the server removes the rig),
    // and it bobs by this frame's walking.
    auto& bob = rig.AddComponent<HeadBob>();
    bob.Targetcamera = &eye;
    controller._HeadBobber = &bob;

    auto& rotator = root.AddComponent<PlayerCameraRotator>();
    rotator._playerInput = &input;
    rotator.cameras = &rig;
}

}  // namespace kampus
