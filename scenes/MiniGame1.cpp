// "MiniGame1": the timed collecting round. A walled yard with crates and low walls, a container of
// spots on a grid between them (each a coin or a diamond once the round places them), the local
// first-person player, and the round's screens. Nothing here is networked.
#include "minigame/MiniGame1Controller.h"
#include "minigame/MiniGame1GameManager.h"
#include "minigame/OfflineHeadBob.h"
#include "minigame/PlayerOfflineCameraRotator.h"
#include "minigame/PlayerOfflineCharacterController.h"
#include "minigame/PlayerOfflineInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/media/SoundEffect.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/MiniGameHudPrefab.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

constexpr float kYard = 60;
constexpr int kGrid = 8;          // spots per row and column: 64 in all
constexpr float kSpacing = 7;     // between spots; the obstacles stand between them
constexpr float kSpotHeight = 1;  // a standing body's middle meets it
constexpr float kPickRadius = 0.6f;
constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.3f;
constexpr float kEyeHeight = 1.6f;
const Vec3 kSpawn{0, 0, 27};

const RGBA kCrate{0.6f, 0.42f, 0.22f, 1};
const RGBA kLowWall{0.7f, 0.68f, 0.62f, 1};
const RGBA kGold{1, 0.8f, 0.15f, 1};
const RGBA kDiamond{0.35f, 0.85f, 1, 1};

// Crates and low walls on the lines between the spots, so every spot stays reachable.
void buildObstacles(Engine& engine) {
    for (float x : {-21.f, 0.f, 21.f})
        for (float z : {-21.f, 0.f, 14.f})
            WithPattern(MakeSolid(engine, "Crate", {x, 0.75f, z}, {1.5f, 1.5f, 1.5f}, kCrate), MeshPattern::Wood);
    for (float x : {-14.f, 14.f}) {
        WithPattern(MakeSolid(engine, "LowWall", {x, 0.5f, -7}, {0.5f, 1, 9}, kLowWall), MeshPattern::Brick);
        WithPattern(MakeSolid(engine, "LowWall", {x * 0.5f, 0.5f, 7}, {6, 1, 0.5f}, kLowWall), MeshPattern::Brick);
    }
    MakeSolid(engine, "Pillar", {-7, 2, -14}, {1, 4, 1}, {0.5f, 0.5f, 0.56f, 1}, MeshShape::Cylinder);
    MakeSolid(engine, "Pillar", {7, 2, -14}, {1, 4, 1}, {0.5f, 0.5f, 0.56f, 1}, MeshShape::Cylinder);
}

// One model of a collectible: the pick-up trigger on the model itself (two levels below its spot),
// the shape on a child so its scale leaves the trigger round.
GameObject& model(GameObject& collectible, const char* name, const char* tag, MeshShape shape, Vec3 scale,
                  Quat turn, RGBA color) {
    GameObject& m = collectible.AddChild(name);
    m.tag = tag;
    auto& trigger = m.AddComponent<SphereCollider>();
    trigger.radius = kPickRadius;
    trigger.isTrigger = true;
    GameObject& mesh = MakeShape(m, "Mesh", shape, {0, 0, 0}, scale, color);
    mesh.localRotation = turn;
    return m;
}

GameObject& buildSpots(Engine& engine) {
    GameObject& container = engine.CreateObject("CoinSpots");
    const float first = -kSpacing * (kGrid - 1) / 2;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            GameObject& spot = container.AddChild("Spot");
            spot.localPosition = {first + kSpacing * float(col), kSpotHeight, first + kSpacing * float(row)};
            GameObject& collectible = spot.AddChild("Collectible");
            model(collectible, "Coin", PlayerOfflineCharacterController::kCoinTag, MeshShape::Cylinder,
                  {0.6f, 0.08f, 0.6f}, Quat::euler(90, 0, 0), kGold);
            model(collectible, "Diamond", PlayerOfflineCharacterController::kDiamondTag, MeshShape::Box,
                  {0.45f, 0.45f, 0.45f}, Quat::euler(45, 0, 45), kDiamond)
                .SetActive(false);
            spot.SetActive(false);  // the round activates the spots it picks
        }
    return container;
}

GameObject& buildPlayer(Engine& engine, MiniGame1Controller& round) {
    GameObject& root = engine.CreateObject("Player");
    root.tag = "Player";
    root.localPosition = kSpawn;
    root.localRotation = Quat::euler(0, 180, 0);  // towards the yard
    auto& body = root.AddComponent<CharacterController>();
    body.radius = kBodyRadius;
    body.height = kBodyHeight;
    body.center = {0, kBodyHeight / 2, 0};
    auto& input = root.AddComponent<PlayerOfflineInput>();

    GameObject& rig = root.AddChild("CameraRig");
    rig.localPosition = {0, kEyeHeight, 0};
    GameObject& eye = rig.AddChild("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.depth = 1;

    auto& controller = root.AddComponent<PlayerOfflineCharacterController>();
    controller._characterController = &body;
    controller._playerCam = &camera;
    controller._playerInput = &input;
    controller.game1GameManager = &round;
    auto& bob = rig.AddComponent<OfflineHeadBob>();
    bob.Targetcamera = &eye;
    bob.controller = &controller;
    controller._HeadBobber = &bob;
    auto& sound = root.AddComponent<SoundEffect>();
    sound.clip = Chirp(880, 1760, 0.15f);
    controller.audicling = &sound;

    auto& rotator = root.AddComponent<PlayerOfflineCameraRotator>();
    rotator._playerInput = &input;
    rotator.cameras = &rig;
    return root;
}

}  // namespace

void BuildMiniGame1(Engine& engine) {
    MakeSun(engine, 55, -35);
    MakeGround(engine, kYard, {0.36f, 0.6f, 0.3f, 1}, MeshPattern::Grass);
    MakeBoundary(engine, 0, kYard, 3, {0.62f, 0.36f, 0.28f, 1});
    buildObstacles(engine);

    auto& game = engine.CreateObject("MiniGame1GameManager").AddComponent<MiniGame1GameManager>();
    auto& round = engine.CreateObject("MiniGame1Controller").AddComponent<MiniGame1Controller>();
    round.coinTransformChild = &buildSpots(engine);
    game.miniGame1Controller = &round;
    game._currentPlayer = &buildPlayer(engine, round);
    MiniGameHudPrefab(engine, round, game);
}

}  // namespace kampus::scenes
