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
constexpr float kSize = 70;
constexpr float kStageTop = 0.8f;
constexpr float kStageFront = -10;  // the stage's edge towards the audience (z)

// The studio hall: a wooden floor inside walls high enough to close it, the stage with steps up to
// it, lights on stands and rows of seats for the audience.
void buildStage(Engine& engine) {
    const RGBA wood{0.5f, 0.34f, 0.2f, 1};
    WithPattern(MakeSolid(engine, "Stage", {-28, kFloor + kStageTop / 2, kStageFront - 4}, {16, kStageTop, 8}, wood),
                MeshPattern::Wood);
    MakeSteps(engine, "StageStep", {-28, kFloor, kStageFront}, 6, kStageTop, 3, 0.4f, {0.42f, 0.28f, 0.17f, 1});
    MakeSolid(engine, "Backdrop", {-28, kFloor + kStageTop + 3, kStageFront - 7.9f}, {16, 6, 0.1f},
              {0.12f, 0.2f, 0.45f, 1});
    auto& title = engine.CreateObject("StudioTitle");
    title.localPosition = {-28, kFloor + kStageTop + 4.6f, kStageFront - 7.8f};
    MakeWallSign(title, "Tamblin Studio", {0, 0, 0}, 8, {0.08f, 0.1f, 0.22f, 1});
    for (int side = -1; side <= 1; side += 2) {
        const float x = -28 + float(side) * 10;
        MakeSolid(engine, "LightStand", {x, kFloor + 2, -8}, {0.15f, 4, 0.15f}, {0.15f, 0.15f, 0.15f, 1},
                  MeshShape::Cylinder);
        MakeShape(engine, "Lamp", MeshShape::Box, {x, kFloor + 4.2f, -8}, {0.8f, 0.5f, 0.6f}, {0.95f, 0.9f, 0.6f, 1});
    }
}

void buildAudience(Engine& engine) {
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
            // An aisle down the middle keeps the way from the spawn point to the stage clear.
            const float x = -37.5f + float(i) * 3 + (i >= 3 ? 3.f : 0.f);
            MakeSolid(engine, "Seat", {x, kFloor + 0.3f, 6 + float(row) * 2.5f}, {1.2f, 0.6f, 1.2f},
                      {0.6f, 0.12f, 0.16f, 1});
        }
    MakeSign(engine, "Tamblin Studio", {-28, kFloor, 22}, 0, 5);
}

}  // namespace

void BuildTamblinStudio(Engine& engine) {
    MakeCamera(engine, {-28, 13, 16}, {-28, 8, -4});
    MakeSun(engine, 45, -60);
    MakeWorldGround(engine, kSize, {0.5f, 0.36f, 0.24f, 1}, MeshPattern::Wood);
    MakeBoundary(engine, kFloor, kSize, 6, {0.3f, 0.3f, 0.36f, 1});
    buildStage(engine);
    buildAudience(engine);
    MakeSpawnPoint(engine);
    WorldNetworking net = BuildWorldNetworking(engine);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kFloor, 17}},
                      {"Loby", {-28, kFloor, 17}},
                      {"Dalam Gedung", {-18, kFloor, 17}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(kSize));
}

}  // namespace kampus::scenes
