// The networked player object that the server spawns for every connection and every client builds
// for every spawned player: two avatar bodies, transform sync, camera rig, name tag, identity.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

// Dressed: the avatar kit's bodies. Bare: the same object with empty body objects, for simulated
// players that draw nothing (the networked parts, and so the wire numbering, are the same).
enum class PlayerBodies { Dressed, Bare };

// Builds one player object at the scene root. Its children, in order: "CharacterCapsule" (the
// character controller's capsule), "Male" and "Female" (the avatar bodies, each with an Animator and
// a NetworkAnimator), "CameraRig" (owner only) and "NameTag" (world-space canvas with one text).
GameObject& PlayerPrefab(Engine& engine, PlayerBodies bodies = PlayerBodies::Dressed);

}  // namespace kampus
