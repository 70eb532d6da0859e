// The movement and camera parts of the player object: the character controller's capsule, the input,
// the owner-driven controller, the camera rotator and the head bob, wired to the bodies and the rig.
#pragma once

#include <array>

#include "platform/engine/GameObject.h"

namespace kampus {

class Animator;
namespace net {
class NetworkAnimator;
}

// Adds them to the player's root; `rig` is the camera rig whose first child carries the camera.
void AddPlayerControls(GameObject& root, std::array<Animator*, 2> animators,
                       std::array<net::NetworkAnimator*, 2> netAnimators, GameObject& rig);

}  // namespace kampus
