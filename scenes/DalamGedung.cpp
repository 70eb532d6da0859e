#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"

namespace kampus::scenes {

// Inside the campus building: a hall floor with pillars, a reception desk and rows of lockers.
void BuildDalamGedung(Engine& engine) {
    MakeCamera(engine, {-28, 13, 14}, {-28, 8, 0});
    MakeSun(engine, 60, 20);
    MakeWorldGround(engine, 80, {0.72f, 0.7f, 0.66f, 1});
    const RGBA wall{0.9f, 0.88f, 0.82f, 1};
    MakeShape(engine, "BackWall", MeshShape::Box, {-20, kWorldFloorY + 3, -20}, {40, 6, 0.4f}, wall);
    MakeShape(engine, "SideWall", MeshShape::Box, {-40, kWorldFloorY + 3, 0}, {0.4f, 6, 40}, wall);
    for (int i = 0; i < 4; ++i)
        MakeShape(engine, "Pillar", MeshShape::Cylinder, {-34 + float(i) * 8, kWorldFloorY + 3, -8}, {0.8f, 6, 0.8f},
                  {0.8f, 0.78f, 0.74f, 1});
    MakeShape(engine, "ReceptionDesk", MeshShape::Box, {-20, kWorldFloorY + 0.55f, -14}, {6, 1.1f, 1.2f},
              {0.36f, 0.24f, 0.16f, 1});
    for (int i = 0; i < 6; ++i)
        MakeShape(engine, "Locker", MeshShape::Box, {-38.5f, kWorldFloorY + 1, -16 + float(i) * 1.1f}, {0.6f, 2, 1},
                  {0.3f, 0.46f, 0.6f, 1});
    MakeSpawnPoint(engine);
    WorldNetworking net = BuildWorldNetworking(engine);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kWorldFloorY, 12}},
                      {"Loby", {-28, kWorldFloorY, 12}},
                      {"TamblinStudio", {-18, kWorldFloorY, 12}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(80));
}

}  // namespace kampus::scenes
