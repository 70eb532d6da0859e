// "Buanamain": the main world scene. The campus square with its buildings, the character duzov who
// invites players to the mini-game, the assistant who answers free questions, and the gates to the
// other world scenes.
#include "core/GameManager.h"
#include "entry/MiniGameCheckAccount.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "player/UIClickable3D.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/AssistantPanelPrefab.h"
#include "scenes/prefabs/ClassRoomPanelPrefab.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "scenes/prefabs/DuzovPrefab.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/InformasiPanelPrefab.h"
#include "scenes/prefabs/LeaderboardPrefab.h"
#include "scenes/prefabs/KelasRoomPrefab.h"
#include "scenes/prefabs/KelasScreenPrefab.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;
constexpr const char* kAskAssistant = "Tanya Asisten";

const RGBA kGrass{0.45f, 0.62f, 0.38f, 1};
const RGBA kStone{0.8f, 0.78f, 0.72f, 1};
const RGBA kPath{0.72f, 0.7f, 0.66f, 1};

void buildGrounds(Engine& engine) {
    MakeWorldGround(engine, 160, kGrass, MeshPattern::Grass);
    MakeBoundary(engine, kFloor, 160, 2.4f, {0.7f, 0.42f, 0.32f, 1});
    MakePaving(engine, "Square", kFloor, {-24, 0, 0}, 30, 26, kStone);
    MakePaving(engine, "Path", kFloor, {-24, 0, 26}, 5, 26, kPath);
    MakePaving(engine, "PathWest", kFloor, {-44.5f, 0, 10}, 11, 4, kPath);
    MakePaving(engine, "PathEast", kFloor, {-3.5f, 0, 10}, 11, 4, kPath);
    MakePaving(engine, "PathLibrary", kFloor, {-12.75f, 0, 31}, 17.5f, 4, kPath);
    MakePaving(engine, "Road", kFloor, {-24, 0, 44}, 110, 7, {0.35f, 0.35f, 0.37f, 1}, MeshPattern::Asphalt);
}

void buildCampus(Engine& engine) {
    buildGrounds(engine);
    const RGBA roof{0.55f, 0.22f, 0.18f, 1};
    MakeBuilding(engine, "GedungRektorat", {-24, kFloor, -22}, {22, 12, 10}, {0.93f, 0.9f, 0.82f, 1}, roof,
                 "Gedung Rektorat");
    MakeBuilding(engine, "GedungKuliahBarat", {-50, kFloor, -2}, {10, 9, 18}, {0.86f, 0.88f, 0.93f, 1}, roof,
                 "Gedung Kuliah Barat");
    MakeBuilding(engine, "GedungKuliahTimur", {2, kFloor, -2}, {10, 9, 18}, {0.9f, 0.86f, 0.8f, 1}, roof,
                 "Gedung Kuliah Timur");
    MakeBuilding(engine, "Perpustakaan", {-4, kFloor, 22}, {12, 6, 10}, {0.82f, 0.9f, 0.86f, 1},
                 {0.2f, 0.35f, 0.45f, 1}, "Perpustakaan");
    MakeSign(engine, "Kampus Darsana", {-24, kFloor, 36}, 0, 5);

    for (float x : {-36.f, -12.f})
        for (float z : {-8.f, 8.f}) MakeTree(engine, {x, kFloor, z}, 5.5f);
    for (float x : {-62.f, -46.f, -2.f, 14.f}) MakeTree(engine, {x, kFloor, 38}, 6);
    for (float z : {-30.f, 20.f}) MakeTree(engine, {-62, kFloor, z}, 6.5f);
    for (float x : {-31.f, -17.f}) {
        MakeBench(engine, {x, kFloor, -11}, 0);
        MakeBench(engine, {x, kFloor, 11.5f}, 180);
    }
    for (float x : {-38.5f, -9.5f})
        for (float z : {-12.5f, 12.5f}) MakeLampPost(engine, {x, kFloor, z});
    for (float z : {20.f, 30.f}) MakeLampPost(engine, {-27.2f, kFloor, z});

    auto& statue = MakeSolid(engine, "OgohOgoh", {-24, kFloor + 2, -6}, {1.4f, 2, 1.4f}, {0.62f, 0.3f, 0.22f, 1},
                             MeshShape::Capsule);
    MakeSolid(statue, "Base", {0, -0.9f, 0}, {1.8f, 0.15f, 1.8f}, {0.5f, 0.5f, 0.52f, 1});
}

// The assistant: solid where she stands, so the look-at ray finds her, and using her opens the
// question panel.
void makeAssistantUsable(kit::CharacterModel& assistant, GameObject& panel, GameManager& game) {
    GameObject& root = *assistant.gameObject().parent();
    auto& body = root.AddComponent<BoxCollider>();
    body.isStatic = true;  // placed once with the scene
    body.center = {0, 0.9f, 0};
    body.size = {0.6f, 1.8f, 0.6f};
    body.isStatic = true;
    auto& ask = root.AddComponent<UIClickable3D>();
    ask.InteractToolip = kAskAssistant;
    ask._OnInteract.Subscribe([&panel] { panel.SetActive(true); }, game.lifetime());
}

// The in-world actions, on the interface that shows once the connection stands: what the characters
// offer when walked up to, also as buttons, the class list, the class rooms, and the way back to the menu.
void buildActions(GameObject& gameUI, MiniGameCheckAccount& invitation, GameObject& assistantPanel, GameManager& game,
                  KelasManager& kelas, ClassRoomPanelManager& rooms) {
    // Beside the chat button, clear of the key hints on the right.
    auto& bar = MakePanel(gameUI, "Actions", {134, -12, 802, 60, ui::Anchor::BottomLeft},
                          ui::Color::rgb(0x101826, 0.7f));
    bar.blocksInput = false;
    auto& talk = MakeButton(bar.gameObject(), "TalkDuzov", At(8, 8, 204, 44), kDuzovTooltip, style::kAccent);
    OnClick(talk, invitation, &MiniGameCheckAccount::Check);
    auto& ask = MakeButton(bar.gameObject(), "AskAssistant", At(220, 8, 150, 44), kAskAssistant, style::kGood);
    ask.onClick.Subscribe([&assistantPanel] { assistantPanel.SetActive(true); }, game.lifetime());
    auto& classes = MakeButton(bar.gameObject(), "Kelas", At(378, 8, 110, 44), "Kelas", style::kAccent);
    OnClick(classes, kelas, &KelasManager::OpenJoinPanel);
    auto& classRooms = MakeButton(bar.gameObject(), "RuangKelas", At(496, 8, 140, 44), "Ruang Kelas", style::kAccent);
    OnClick(classRooms, rooms, &ClassRoomPanelManager::openPanel);
    auto& menu = MakeButton(bar.gameObject(), "BackToMenu", At(644, 8, 150, 44), "Menu Utama", style::kQuiet);
    OnClick(menu, game, &GameManager::MainMenu);
}

}  // namespace

void BuildBuanamain(Engine& engine) {
    MakeCamera(engine, {-24, kFloor + 13, 42}, {-24, kFloor, -6});
    MakeSun(engine);
    buildCampus(engine);
    MakeSpawnPoint(engine);

    auto& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    FeedbackPrefabs(engine);

    WorldNetworking net = BuildWorldNetworking(engine);
    DialogBox box = DialogBoxPrefab(engine, nullptr);

    // duzov stands by the statue and invites players to the mini-game.
    Duzov duzov = DuzovPrefab(engine, box, {-20, kFloor, -6}, 200);
    // The mini-game's top ten stands across the path from him.
    LeaderboardPrefab(engine, {-15.5f, kFloor, -14.5f}, 0);

    // The assistant stands at the library door.
    auto& helper = SceneCharacter(engine, "Asisten", {-4, kFloor, 28.5f}, 180, kit::BodyKind::Female, 4);
    AssistantPanel assistant = AssistantPanelPrefab(engine, box.manager);
    makeAssistantUsable(helper, assistant.panel, game);

    // The class room spot lies on the lawn east of the library.
    KelasScreen kelas = KelasScreenPrefab(engine);
    KelasRoom room = KelasRoomPrefab(engine, {24, kFloor, 14});
    kelas.kelas->PositionRk = room.PositionRk;
    kelas.kelas->tclassName = room.tclassName;

    ClassRoomPanelManager& rooms = ClassRoomPanelPrefab(engine);
    buildActions(*net.gameUI, *duzov.invitation, assistant.panel, game, *kelas.kelas, rooms);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Loby", {-38, kFloor, 16}}, {"Dalam Gedung", {-31, kFloor, 16}}, {"TamblinStudio", {-17, kFloor, 16}}});
    box.manager.mainUI = net.gameUI;
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(160));
    InformasiPanelPrefab(engine, *net.gameUI);
}

}  // namespace kampus::scenes
