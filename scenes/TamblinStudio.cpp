#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"

namespace kampus::scenes {

// The studio: a stage with a backdrop, lights on stands and seats for the audience.
void BuildTamblinStudio(Engine& engine) {
    MakeCamera(engine, {-28, 13, 16}, {-28, 8, -4});
    MakeSun(engine, 45, -60);
    MakeWorldGround(engine, 70, {0.22f, 0.22f, 0.26f, 1});
    auto& stage = MakeShape(engine, "Stage", MeshShape::Box, {-28, kWorldFloorY + 0.4f, -14}, {16, 0.8f, 8},
                            {0.45f, 0.3f, 0.2f, 1});
    MakeShape(stage, "Backdrop", MeshShape::Box, {0, 3.6f, -4}, {1, 6, 0.05f}, {0.12f, 0.2f, 0.45f, 1});
    for (int side = -1; side <= 1; side += 2) {
        MakeShape(engine, "LightStand", MeshShape::Cylinder, {-28 + float(side) * 10, kWorldFloorY + 2, -8},
                  {0.15f, 4, 0.15f}, {0.15f, 0.15f, 0.15f, 1});
        MakeShape(engine, "Lamp", MeshShape::Box, {-28 + float(side) * 10, kWorldFloorY + 4.2f, -8}, {0.8f, 0.5f, 0.6f},
                  {0.95f, 0.9f, 0.6f, 1});
    }
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i)
            MakeShape(engine, "Seat", MeshShape::Box, {-35.5f + float(i) * 3, kWorldFloorY + 0.3f, 6 + float(row) * 2.5f},
                      {1.2f, 0.6f, 1.2f}, {0.6f, 0.12f, 0.16f, 1});
    MakeSpawnPoint(engine);
    WorldNetworking net = BuildWorldNetworking(engine);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kWorldFloorY, 17}},
                      {"Loby", {-28, kWorldFloorY, 17}},
                      {"Dalam Gedung", {-18, kWorldFloorY, 17}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(70));
}

}  // namespace kampus::scenes
