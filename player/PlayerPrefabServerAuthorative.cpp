#include "player/PlayerPrefabServerAuthorative.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkTransform.h"
#include "platform/physics/CharacterController.h"
#include "player/CharacterControllerServerAuthorative.h"
#include "player/PlayerCameraRotator.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "player/PlayerStat.h"

namespace kampus {
namespace {

constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.3f;

// The part the player object already has anywhere in its tree, or a new one on the root.
template <class T>
T& ensure(GameObject& root) {
    if (T* t = root.GetComponentInChildren<T>(true)) return *t;
    return root.AddComponent<T>();
}

}  // namespace

GameObject& PlayerPrefabServerAuthorative(Engine& engine, PlayerBodies bodies) {
    GameObject& root = PlayerPrefab(engine, bodies);
    // The server moves the body, so it starts where the spawn routine would put it: the owner's own
    // placement then agrees with the server's instead of being corrected away.
    root.localPosition = PlayerStat::kSpawnPoint;

    // Taken out before it wakes: on the server it would remove the character controller.
    if (auto* ownerDriven = root.GetComponent<PlayerCharacterController>()) ownerDriven->Destroy();

    // On the root: the controller moves the object it sits on, and that must be the whole body.
    CharacterController* found = root.GetComponent<CharacterController>();
    auto& body = found ? *found : root.AddComponent<CharacterController>();
    body.radius = kBodyRadius;
    body.height = kBodyHeight;
    body.center = {0, kBodyHeight / 2, 0};
    // The server keeps its character controller: it runs the same movement as the owner.
    auto& stat = *root.GetComponent<PlayerStat>();
    std::erase(stat.clientOnlyParts, &root);

    auto& transform = *root.GetComponent<net::NetworkTransform>();
    transform.authority = net::TransformAuthority::Server;
    transform.ownerPredicts = true;

    auto& controller = root.AddComponent<CharacterControllerServerAuthorative>();
    controller._playerInput = &ensure<PlayerInput>(root);
    ensure<PlayerCameraRotator>(root);
    controller._characterController = &body;
    if (GameObject* male = root.FindChild("Male")) controller._animator = male->GetComponent<Animator>();
    // The owner's walk reaches the observers through the bodies' replicated animators.
    for (auto* body : stat._animator)
        if (body) body->parameters.insert("Walk");
    return root;
}

}  // namespace kampus
