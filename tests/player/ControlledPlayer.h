// A small world for the movement and camera tests: a floor, and the real player object outside any
// network session (so this process drives it, as the owning client would).
#pragma once

#include "core/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/PlayerCameraRotator.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "player/PlayerPrefab.h"
#include "scenes/prefabs/PlayerHudPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

inline constexpr double kFrame = 1.0 / 60.0;

class ControlledPlayer {
public:
    // With `hud`, the scene first gets the game state and the controls HUD, as a world scene has them.
    explicit ControlledPlayer(int inputOption = 1, bool hud = false) {
        engine.prefs().SetInt("InputOption", inputOption);
        if (hud) {
            game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
            auto& canvas = engine.CreateObject("HUD").AddComponent<ui::Canvas>();
            scenes::PlayerHudPrefab(engine, canvas.gameObject(), *game);
            engine.FlushPending();
        }
        GameObject& floor = engine.CreateObject("Floor");
        floor.localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};
        root = &PlayerPrefab(engine, PlayerBodies::Bare);
        root->localPosition = {0, 0.02f, 0};
        input = root->GetComponent<PlayerInput>();
        controller = root->GetComponent<PlayerCharacterController>();
        rotator = root->GetComponent<PlayerCameraRotator>();
        capsule = root->GetComponent<CharacterController>();
        rig = root->FindChild("CameraRig");
        rig->SetActive(true);  // what the owner's start does
        camera = rig->child(0).GetComponent<Camera>();
        if (game) game->_currentPlayer = root;  // what the owner's look-at component does
        engine.Frame(kFrame);
        settle();
    }

    // Frames until the body stands on the floor.
    void settle() {
        for (int i = 0; i < 120 && !capsule->isGrounded(); ++i) engine.Frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Flat distance travelled while `run` frames ran.
    template <class Fn>
    float flatTravel(Fn run) {
        const Vec3 from = root->position();
        run();
        Vec3 d = root->position() - from;
        d.y = 0;
        return d.length();
    }
    Animator& body(int i) { return *root->child(std::size_t(i)).GetComponent<Animator>(); }

    TempDir dir;
    Engine engine{testConfig(dir)};
    GameManager* game = nullptr;
    GameObject* root = nullptr;
    PlayerInput* input = nullptr;
    PlayerCharacterController* controller = nullptr;
    PlayerCameraRotator* rotator = nullptr;
    CharacterController* capsule = nullptr;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
};

}  // namespace kampus::test
