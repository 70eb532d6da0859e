#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"

namespace kampus::scenes {

// The lobby: an open plaza with a fountain, benches and the gates to the other world scenes.
void BuildLoby(Engine& engine) {
    MakeCamera(engine, {-28, 14, 16}, {-28, 8, 0});
    MakeSun(engine);
    MakeWorldGround(engine, 120, {0.55f, 0.62f, 0.5f, 1});
    auto& plaza = MakeShape(engine, "Plaza", MeshShape::Cylinder, {-20, kWorldFloorY + 0.05f, 0}, {18, 0.1f, 18},
                            {0.78f, 0.76f, 0.72f, 1});
    MakeShape(plaza, "FountainBasin", MeshShape::Cylinder, {0, 0.4f, 0}, {0.25f, 6, 0.25f}, {0.6f, 0.62f, 0.66f, 1});
    MakeShape(plaza, "FountainWater", MeshShape::Cylinder, {0, 0.8f, 0}, {0.2f, 2, 0.2f}, {0.35f, 0.6f, 0.9f, 1});
    for (int i = 0; i < 4; ++i)
        MakeShape(engine, "Bench", MeshShape::Box, {-30 + float(i) * 6, kWorldFloorY + 0.25f, 10}, {2.4f, 0.5f, 0.7f},
                  {0.5f, 0.33f, 0.2f, 1});
    MakeTree(engine, {-44, kWorldFloorY, 8}, 6);
    MakeTree(engine, {-8, kWorldFloorY, 12}, 5);
    MakeSpawnPoint(engine);
    WorldNetworking net = BuildWorldNetworking(engine);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kWorldFloorY, 18}},
                      {"Dalam Gedung", {-28, kWorldFloorY, 18}},
                      {"TamblinStudio", {-18, kWorldFloorY, 18}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(120));
}

}  // namespace kampus::scenes
