#include "player/PlayerPrefabServerAuthorative.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkTransform.h"
#include "platform/physics/CharacterController.h"
#include "player/CharacterControllerServerAuthorative.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "player/PlayerStat.h"

namespace kampus {

GameObject& PlayerPrefabServerAuthorative(Engine& engine, PlayerBodies bodies) {
    GameObject& root = PlayerPrefab(engine, bodies);
    // The server moves the body, so it starts where the spawn routine would put it: the owner's own
    // placement then agrees with the server's instead of being corrected away.
    root.localPosition = PlayerStat::kSpawnPoint;

    // Taken out before it wakes: on the server it would remove the character controller.
    if (auto* ownerDriven = root.GetComponent<PlayerCharacterController>()) ownerDriven->Destroy();

    // The player object's own capsule, on its root (the controls put it there), sized for the body.
    auto& body = *root.GetComponent<CharacterController>();
    // The server keeps its character controller: it runs the same movement as the owner.
    auto& stat = *root.GetComponent<PlayerStat>();
    std::erase(stat.clientOnlyParts, &root);

    auto& transform = *root.GetComponent<net::NetworkTransform>();
    transform.authority = net::TransformAuthority::Server;
    transform.ownerPredicts = true;

    auto& controller = root.AddComponent<CharacterControllerServerAuthorative>();
    controller._playerInput = root.GetComponent<PlayerInput>();
    controller._characterController = &body;
    if (GameObject* male = root.FindChild("Male")) controller._animator = male->GetComponent<Animator>();
    // The owner's walk reaches the observers through the bodies' replicated animators.
    for (auto* body : stat._animator)
        if (body) body->parameters.insert("Walk");
    return root;
}

}  // namespace kampus
