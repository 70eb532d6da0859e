// A world scene in miniature for the local player's own components: the game state with its
// tooltip line and use button, the confirmation panel, and a player whose eye looks along +z from
// (0, 1.6, 0) with its look-at ray switched on, as on the owning client. Usable objects are boxes
// with a collider and a UIClickable3D that counts its uses.
#pragma once

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "player/BodyTransfer.h"
#include "player/PlayerInput.h"
#include "player/PlayerRaycast.h"
#include "player/UIClickable3D.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// Stands for the movement controller and the character collider: records how the body transfer
// switches them.
class FakeMovement : public Component, public BodyMovementPart {
public:
    void SetBodyMovementEnabled(bool enabled) override { on = enabled; }
    bool on = true;
};

struct Usable {
    GameObject& object;
    UIClickable3D& clickable;
    int uses = 0;
};

class LocalPlayerFixture {
public:
    static constexpr float kEyeHeight = 1.6f;

    // `scene`, when given, is the name of the (otherwise empty) scene the objects are built in.
    explicit LocalPlayerFixture(const TempDir& dir, const std::string& scene = "") : engine(testConfig(dir)) {
        if (!scene.empty()) {
            SceneRegistry::add(scene, [](Engine&) {});
            engine.scenes().LoadSceneNow(scene);
        }
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        auto& hud = engine.CreateObject("HUD");
        hud.AddComponent<ui::Canvas>();
        tooltip = &hud.AddChild("ToolTip").AddComponent<ui::Text>();
        useButton = &hud.AddChild("ButtonInteract");
        useButton->AddComponent<ui::Button>().label = "Pakai";
        useButton->SetActive(false);
        game->_toolTipText = tooltip;
        game->ButtonInteract = useButton;
        scenes::FeedbackPrefabs(engine);

        player = &engine.CreateObject("Player");
        player->tag = "Player";
        player->layer = PlayerRaycast::kPlayerLayer;
        auto& body = player->AddComponent<CharacterController>();
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        input = &player->AddComponent<PlayerInput>();
        movement = &player->AddComponent<FakeMovement>();
        auto& eye = player->AddChild("Eye");
        eye.localPosition = {0, kEyeHeight, 0};
        raycast = &player->AddComponent<PlayerRaycast>();
        raycast->_FpsCamera = &eye.AddComponent<Camera>();
        game->_currentPlayer = player;
        engine.FlushPending();
    }

    // A 1 x 1 x 0.2 box straight ahead whose near face is `distance` from the eye.
    Usable& addUsable(float distance, const std::string& tooltipText = "Naik lift") {
        auto& o = engine.CreateObject("Usable");
        o.localPosition = {0, kEyeHeight, distance + 0.1f};
        o.AddComponent<BoxCollider>().size = {1, 1, 0.2f};
        auto& c = o.AddComponent<UIClickable3D>();
        c.InteractToolip = tooltipText;
        usables.push_back(std::make_unique<Usable>(Usable{o, c}));
        Usable& u = *usables.back();
        c._OnInteract.Subscribe([&u] { ++u.uses; }, c.lifetime());
        return u;
    }
    // A plain wall (no usable part) whose near face is `distance` ahead.
    GameObject& addWall(float distance) {
        auto& o = engine.CreateObject("Wall");
        o.localPosition = {0, kEyeHeight, distance + 0.1f};
        o.AddComponent<BoxCollider>().size = {2, 2, 0.2f};
        return o;
    }
    void frame() { engine.Frame(1.0 / 60); }
    // One frame with `key` going down in it.
    void frameWith(Key key) {
        engine.input().press(key);
        frame();
        engine.input().release(key);
    }
    void frameWithClick() {
        engine.input().pressMouse(0);
        frame();
        engine.input().releaseMouse(0);
    }

    Engine engine;
    GameManager* game = nullptr;
    ui::Text* tooltip = nullptr;
    GameObject* useButton = nullptr;
    GameObject* player = nullptr;
    PlayerInput* input = nullptr;
    FakeMovement* movement = nullptr;
    PlayerRaycast* raycast = nullptr;
    std::vector<std::unique_ptr<Usable>> usables;
};

}  // namespace kampus::test
