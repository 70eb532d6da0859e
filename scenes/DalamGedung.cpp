// "Dalam Gedung": the inside of the campus building. Three floors joined by the shared lift, rows of
// seats, the teleport menu with its six places, trigger pads between the ground floor and the top
// floor, duzov by the founder's statue on the ground floor, and the hall's pictures and banners.
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldPictures.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "scenes/prefabs/DuzovPrefab.h"
#include "scenes/prefabs/LeaderboardPrefab.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/LiftPrefab.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"
#include "scenes/prefabs/SeatPrefab.h"
#include "scenes/prefabs/SolidShape.h"
#include "scenes/prefabs/TeleportMenuPrefab.h"
#include "world/OffworldTeleporter.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;
constexpr float kStorey = 4;  // floor to floor
constexpr float kSlab = 0.3f;
// The building's inside, and the part the upper floors cover (the rest is open to the roof).
constexpr float kWest = -48, kEast = -4, kNorth = -20, kSouth = 20;
constexpr float kUpperSouth = -1;
// The lift stands in the upper floors' area, its doors facing the hall (+z).
constexpr Vec3 kLiftAt{-12, kFloor, -12};
constexpr float kShaftHalf = 1.45f;  // the opening the slabs leave for the shaft

const RGBA kWallColor{0.9f, 0.88f, 0.82f, 1};
const RGBA kSlabColor{0.8f, 0.78f, 0.74f, 1};
const RGBA kRailColor{0.45f, 0.47f, 0.5f, 1};

float floorY(int floor) { return kFloor + kStorey * float(floor); }

// A box given by its corners on the ground plan, from `bottom` up `height`.
void solidBlock(Engine& engine, const std::string& name, float x0, float x1, float z0, float z1, float bottom,
                float height, RGBA color) {
    MakeSolid(engine, name, {(x0 + x1) / 2, bottom + height / 2, (z0 + z1) / 2}, {x1 - x0, height, z1 - z0}, color);
}

void buildShell(Engine& engine) {
    // The lawn outside, a little under the building's own floor so the two never fight for a pixel.
    MakeWorldGround(engine, 120, {0.5f, 0.55f, 0.45f, 1}).localPosition.y -= 0.02f;
    solidBlock(engine, "Lantai1", kWest, kEast, kNorth, kSouth, kFloor - kSlab, kSlab, {0.72f, 0.7f, 0.66f, 1});
    const float height = kStorey * 3;
    solidBlock(engine, "DindingUtara", kWest, kEast, kNorth - 0.4f, kNorth, kFloor, height, kWallColor);
    solidBlock(engine, "DindingBarat", kWest - 0.4f, kWest, kNorth, kSouth, kFloor, height, kWallColor);
    solidBlock(engine, "DindingTimur", kEast, kEast + 0.4f, kNorth, kSouth, kFloor, height, kWallColor);
    for (int i = 0; i < 4; ++i)
        MakeShape(engine, "Pillar", MeshShape::Cylinder, {-40 + float(i) * 8, kFloor + kStorey * 1.5f, 4},
                  {0.8f, kStorey * 3, 0.8f}, {0.8f, 0.78f, 0.74f, 1});
}

// Floors 2 and 3: slabs over the north part with an opening for the lift shaft, and a railing
// along their open edge.
void buildUpperFloors(Engine& engine) {
    const float sx0 = kLiftAt.x - kShaftHalf, sx1 = kLiftAt.x + kShaftHalf;
    const float sz0 = kLiftAt.z - kShaftHalf, sz1 = kLiftAt.z + kShaftHalf;
    for (int floor = 1; floor <= 2; ++floor) {
        const std::string n = std::to_string(floor + 1);
        const float top = floorY(floor);
        solidBlock(engine, "Lantai" + n + "Barat", kWest, sx0, kNorth, kUpperSouth, top - kSlab, kSlab, kSlabColor);
        solidBlock(engine, "Lantai" + n + "Timur", sx1, kEast, kNorth, kUpperSouth, top - kSlab, kSlab, kSlabColor);
        solidBlock(engine, "Lantai" + n + "Belakang", sx0, sx1, kNorth, sz0, top - kSlab, kSlab, kSlabColor);
        solidBlock(engine, "Lantai" + n + "Depan", sx0, sx1, sz1, kUpperSouth, top - kSlab, kSlab, kSlabColor);
        solidBlock(engine, "Pagar" + n, kWest, kEast, kUpperSouth - 0.1f, kUpperSouth, top, 1.0f, kRailColor);
    }
}

void buildFurniture(Engine& engine) {
    // Ground floor: reception (where courses are registered), the achievements wall, lockers.
    solidBlock(engine, "MejaPendaftaran", -23, -17, -14.6f, -13.4f, kFloor, 1.1f, {0.36f, 0.24f, 0.16f, 1});
    solidBlock(engine, "DindingPrestasi", -40, -32, -19.9f, -19.7f, kFloor + 0.8f, 2.2f, {0.85f, 0.7f, 0.3f, 1});
    for (int i = 0; i < 6; ++i)
        MakeSolid(engine, "Locker", {-47.5f, kFloor + 1, -16 + float(i) * 1.1f}, {0.6f, 2, 1}, {0.3f, 0.46f, 0.6f, 1});
    // Floor 2: the 1998 class room's seats face its board; the international office's desk.
    const float f2 = floorY(1);
    solidBlock(engine, "PapanRuang1998", -36, -28, -19.9f, -19.7f, f2 + 0.8f, 1.6f, {0.15f, 0.3f, 0.2f, 1});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            SeatPrefab(engine, "KursiRuang1998", {-35.5f + float(i) * 2, f2, -14 + float(row) * 2}, 180);
    solidBlock(engine, "MejaInternational", -22, -18, -16.6f, -15.4f, f2, 0.8f, {0.3f, 0.3f, 0.45f, 1});
    // Floor 3: the incubator's meeting table.
    const float f3 = floorY(2);
    solidBlock(engine, "MejaInbis", -34, -26, -12.6f, -11.4f, f3, 0.8f, {0.5f, 0.4f, 0.3f, 1});
    // Chairs in the hall below, facing the lift.
    for (int i = 0; i < 5; ++i) SeatPrefab(engine, "KursiAula", {-23 + float(i) * 1.5f, kFloor, 8}, 180);
}

// The six places of the teleport menu (positions and facings in degrees).
void placeTeleports(TeleporterHelper& t) {
    t.ruang1994Pos = {-32, floorY(1) + 0.05f, -9};
    t.ruang1998Rot = {0, 180, 0};
    t.panjiPos = {-8, kFloor + 0.05f, 8};
    t.panjiRot = {0, -90, 0};
    t.inbisPos = {-30, floorY(2) + 0.05f, -8};
    t.inbisRot = {0, 180, 0};
    t.prestasiPos = {-36, kFloor + 0.05f, -16};
    t.prestasiRot = {0, 180, 0};
    t.daftarPos = {-20, kFloor + 0.05f, -11};
    t.daftarRot = {0, 180, 0};
    t.internationalPos = {-20, floorY(1) + 0.05f, -12};
    t.internationalRot = {0, 180, 0};
}

// A glowing pad whose volume sends players to `to`.
void triggerPad(Engine& engine, const std::string& name, Vec3 at, Vec3 to) {
    GameObject& pad = engine.CreateObject(name);
    pad.localPosition = at;
    MakeShape(pad, "Alas", MeshShape::Cylinder, {0, 0.03f, 0}, {1.4f, 0.06f, 1.4f}, {0.55f, 0.35f, 0.9f, 1});
    auto& volume = pad.AddComponent<BoxCollider>();
    volume.isStatic = true;  // placed once with the scene
    volume.isTrigger = true;
    volume.size = {1.4f, 2, 1.4f};
    volume.center = {0, 1, 0};
    GameObject& target = engine.CreateObject(name + "Tujuan");
    target.localPosition = to;
    pad.AddComponent<OffworldTeleporter>().targtet = &target;
}

// The founder's statue, with duzov beside it.
void buildStatue(Engine& engine, Vec3 at) {
    GameObject& statue = engine.CreateObject("PatungPendiri");
    statue.localPosition = at;
    MakeShape(statue, "Alas", MeshShape::Box, {0, 0.06f, 0}, {1.6f, 0.12f, 1.6f}, {0.5f, 0.5f, 0.52f, 1});
    MakeSolid(statue, "Badan", {0, 1.4f, 0}, {0.9f, 2.6f, 0.9f}, {0.62f, 0.55f, 0.42f, 1}, MeshShape::Capsule);
}

}  // namespace

void BuildDalamGedung(Engine& engine) {
    MakeCamera(engine, {-26, kFloor + 13, 19}, {-24, kFloor + 3, -6});
    MakeSun(engine, 60, 20);
    buildShell(engine);
    buildUpperFloors(engine);
    buildFurniture(engine);
    MakeSpawnPoint(engine);

    auto& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    FeedbackPrefabs(engine);

    LiftLayout lift;
    lift.name = "Lift";
    lift.position = kLiftAt;
    lift.floorHeights = {0, kStorey, 2 * kStorey};
    LiftPrefab(engine, lift);

    triggerPad(engine, "PortalKeAtas", {-46, kFloor, 16}, {-24, floorY(2) + 0.1f, -5});
    triggerPad(engine, "PortalKeBawah", {-40, floorY(2), -6}, {-30, kFloor + 0.1f, 6});

    WorldNetworking net = BuildWorldNetworking(engine);
    TeleportMenu menu = TeleportMenuPrefab(engine, *net.gameUI, {-28, kFloor, 5.5f}, 180);
    placeTeleports(*menu.helper);
    game.teleporterHelper = menu.helper;

    // duzov stands by the founder's statue near the entrance and invites players to the mini-game.
    DialogBox box = DialogBoxPrefab(engine, nullptr);
    buildStatue(engine, {-44, kFloor, 8});
    DuzovPrefab(engine, box, {-42.6f, kFloor, 8.6f}, 110);
    // The mini-game's top ten, against the west wall beside him.
    LeaderboardPrefab(engine, {-47.2f, kFloor, 3}, 90);
    box.manager.mainUI = net.gameUI;

    BuildWorldTravel(engine, *net.gameUI,
                     {{"Buanamain", {-38, kFloor, 12}},
                      {"Loby", {-28, kFloor, 12}},
                      {"TamblinStudio", {-18, kFloor, 12}}});
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(120));
    BuildDalamGedungPictures(engine, *net.gameUI, kFloor);
}

}  // namespace kampus::scenes
