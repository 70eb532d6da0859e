// The local player's look-at ray: every frame a short ray from the first-person camera finds the
// usable object in front of the player, shows its tooltip, and uses it on a click, Return or Space
// (desktop) or through the on-screen use button (touch). It also makes the owner's object known to
// the game state as the current player.
#pragma once

#include <memory>
#include <optional>

#include "core/PlayerControls.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/physics/RaycastHit.h"
#include "player/PlayerInput.h"

namespace kampus {

class Camera;
class IInteractable;

class PlayerRaycast : public net::NetworkBehaviour, public PlayerControls {
public:
    // How far the player reaches, in world units.
    static constexpr float kReach = 3;
    // The layer of the players' bodies: the ray starts inside the player's own capsule, so the
    // prefab's mask leaves this layer out.
    static constexpr int kPlayerLayer = 8;
    static constexpr unsigned kMaskWithoutPlayers = kAllLayers & ~(1u << kPlayerLayer);

    PlayerInput* _playerInput = nullptr;
    std::optional<RaycastHit> _hitRaycast;
    IInteractable* _hitRaycastInteractable = nullptr;  // not used: the hit's object is asked anew
    Camera* _FpsCamera = nullptr;
    bool isCanInteract = false;
    GameObject* ButtnInteract = nullptr;
    unsigned layerMask = kMaskWithoutPlayers;

    // The on-screen use button: uses the targeted object, if any.
    void BtnInteract();

    void SetControlsEnabled(bool enabled) override { SetEnabled(enabled); }

protected:
    void OnStartServer() override;
    void OnStartClient() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool touchMode() const;
    bool usePressed() const;
    void takeSceneParts();
    void registerAsLocalPlayer();
    void castRay();
    // The usable object of the last ray's hit, while its collider still exists.
    IInteractable* targeted() const;

    std::weak_ptr<void> hitAlive_;
};

}  // namespace kampus
