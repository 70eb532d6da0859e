// The networked player object that the server spawns for every connection and every client builds
// for every spawned player: two avatar bodies, transform sync, camera rig, name tag, identity.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

// Builds one player object at the scene root. Its children, in order: "CharacterCapsule" (the
// character controller's capsule), "Male" and "Female" (the avatar bodies, each with an Animator and
// a NetworkAnimator), "CameraRig" (owner only) and "NameTag" (world-space canvas with one text).
GameObject& PlayerPrefab(Engine& engine);

}  // namespace kampus
