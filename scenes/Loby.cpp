/*
 * Assembles the outdoor lobby world. Two helpers lay out the fixed scenery, the plaza first and
 * then the buildings, both arranged around x = -20. The builder then adds the spawn point, the
 * networking, the gates to three other scenes and the player actions, passing the game UI from the
 * networking step to the last two.
 */
#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;
// Shared by the ground, the boundary and the bounds given to the player actions, so changing it
// here keeps all three in step.
constexpr float kSize = 120;

// The plaza: a tiled round floor with the fountain in its middle, benches and lamps around it.
void buildPlaza(Engine& engine) {
    MakeWorldGround(engine, kSize, {0.5f, 0.62f, 0.45f, 1}, MeshPattern::Grass);
    MakeBoundary(engine, kFloor, kSize, 2.4f, {0.62f, 0.6f, 0.56f, 1});
    // Positions are centres: a disc 0.02 thick raised by 0.01 rests its underside exactly on the
    // floor.
    auto& plaza = MakeShape(engine, "Plaza", MeshShape::Cylinder, {-20, kFloor + 0.01f, 0}, {18, 0.02f, 18},
                            {0.82f, 0.8f, 0.76f, 1});
    WithPattern(plaza, MeshPattern::Tiles).GetComponent<MeshRenderer>()->castShadows = false;
    WithPattern(MakeSolid(engine, "FountainBasin", {-20, kFloor + 0.3f, 0}, {4.5f, 0.6f, 4.5f}, {0.6f, 0.62f, 0.66f, 1},
                          MeshShape::Cylinder),
                MeshPattern::Paving);
    // The basin's top is at 0.3 + 0.6 / 2 = 0.6 above the floor. The water spans 0.60 to 0.64, so
    // it sits on that rim, and being narrower (3.9 against 4.5) it leaves an edge showing.
    MakeShape(engine, "FountainWater", MeshShape::Cylinder, {-20, kFloor + 0.62f, 0}, {3.9f, 0.04f, 3.9f},
              {0.35f, 0.6f, 0.9f, 1});
    MakeSolid(engine, "FountainColumn", {-20, kFloor + 1.2f, 0}, {0.5f, 1.8f, 0.5f}, {0.7f, 0.72f, 0.76f, 1},
              MeshShape::Cylinder);
    MakePaving(engine, "PathToGates", kFloor, {-28, 0, 14}, 26, 5, {0.72f, 0.7f, 0.66f, 1});
    for (int i = 0; i < 4; ++i) MakeBench(engine, {-30 + float(i) * 6, kFloor, 10}, 180);
    for (float x : {-34.f, -6.f})
        for (float z : {-8.f, 8.f}) MakeLampPost(engine, {x, kFloor, z});
}

// The lobby building behind the plaza, with its hall and reception wings on either side.
void buildHall(Engine& engine) {
    const RGBA roof{0.3f, 0.32f, 0.4f, 1};
    MakeBuilding(engine, "LobyHall", {-20, kFloor, -18}, {24, 10, 10}, {0.92f, 0.9f, 0.86f, 1}, roof, "Loby Kampus");
    MakeBuilding(engine, "Informasi", {-42, kFloor, -10}, {10, 6, 8}, {0.86f, 0.9f, 0.94f, 1}, roof, "Informasi");
    MakeBuilding(engine, "Kantin", {2, kFloor, -10}, {10, 6, 8}, {0.94f, 0.88f, 0.8f, 1}, roof, "Kantin");
    for (float x : {-46.f, -44.f, 4.f, 6.f}) MakeTree(engine, {x, kFloor, 8}, 5.5f);
    MakeTree(engine, {-8, kFloor, 12}, 5);
    MakeSign(engine, "Selamat Datang", {-10, kFloor, 4}, 0, 5);
}

}  // namespace

// The lobby: an open plaza with a fountain, benches and the gates to the other world scenes.
void BuildLoby(Engine& engine) {
    MakeCamera(engine, {-28, 14, 16}, {-28, 8, 0});
    MakeSun(engine);
    buildPlaza(engine);
    buildHall(engine);
    MakeSpawnPoint(engine);
    // Must come before the travel gates and the player actions, which both dereference net.gameUI.
    WorldNetworking net = BuildWorldNetworking(engine);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kFloor, 18}}, {"Dalam Gedung", {-28, kFloor, 18}},
                      {"TamblinStudio", {-18, kFloor, 18}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(kSize));
}

}  // namespace kampus::scenes
