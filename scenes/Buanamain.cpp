// "Buanamain": the main world scene. The campus square with its buildings, the character duzov who
// invites players to the mini-game, the assistant who answers free questions, and the gates to the
// other world scenes.
#include "core/GameManager.h"
#include "entry/MiniGameCheckAccount.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/AssistantPanelPrefab.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "scenes/prefabs/DuzovPrefab.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;

void buildCampus(Engine& engine) {
    MakeWorldGround(engine, 160, {0.47f, 0.63f, 0.42f, 1});
    MakeShape(engine, "Square", MeshShape::Box, {-24, kFloor + 0.05f, 0}, {30, 0.1f, 26}, {0.8f, 0.78f, 0.72f, 1});
    MakeShape(engine, "Path", MeshShape::Box, {-24, kFloor + 0.04f, 26}, {5, 0.08f, 26}, {0.72f, 0.7f, 0.66f, 1});
    const RGBA roof{0.55f, 0.22f, 0.18f, 1};
    MakeBuilding(engine, "GedungRektorat", {-24, kFloor, -22}, {22, 12, 10}, {0.93f, 0.9f, 0.82f, 1}, roof);
    MakeBuilding(engine, "GedungKuliahBarat", {-50, kFloor, -2}, {10, 9, 18}, {0.86f, 0.88f, 0.93f, 1}, roof);
    MakeBuilding(engine, "GedungKuliahTimur", {2, kFloor, -2}, {10, 9, 18}, {0.9f, 0.86f, 0.8f, 1}, roof);
    MakeBuilding(engine, "Perpustakaan", {-4, kFloor, 22}, {12, 6, 10}, {0.82f, 0.9f, 0.86f, 1},
                 {0.2f, 0.35f, 0.45f, 1});
    for (float x : {-36.f, -12.f})
        for (float z : {-8.f, 8.f}) MakeTree(engine, {x, kFloor, z}, 5.5f);
    auto& statue = MakeShape(engine, "OgohOgoh", MeshShape::Capsule, {-24, kFloor + 2, -6}, {1.4f, 2, 1.4f},
                             {0.62f, 0.3f, 0.22f, 1});
    MakeShape(statue, "Base", MeshShape::Box, {0, -0.9f, 0}, {1.8f, 0.15f, 1.8f}, {0.5f, 0.5f, 0.52f, 1});
}

// The in-world actions, on the interface that shows once the connection stands: what the player can
// do here until walking up to characters exists.
void buildActions(GameObject& gameUI, MiniGameCheckAccount& invitation, GameObject& assistantPanel, GameManager& game) {
    auto& bar = MakePanel(gameUI, "Actions", {12, -12, 600, 60, ui::Anchor::BottomLeft},
                          ui::Color::rgb(0x101826, 0.7f));
    bar.blocksInput = false;
    auto& talk = MakeButton(bar.gameObject(), "TalkDuzov", At(8, 8, 210, 44), "Bicara dengan duzov", style::kAccent);
    OnClick(talk, invitation, &MiniGameCheckAccount::Check);
    auto& ask = MakeButton(bar.gameObject(), "AskAssistant", At(226, 8, 170, 44), "Tanya Asisten", style::kGood);
    ask.onClick.Subscribe([&assistantPanel] { assistantPanel.SetActive(true); }, game.lifetime());
    auto& menu = MakeButton(bar.gameObject(), "BackToMenu", At(404, 8, 188, 44), "Menu Utama", style::kQuiet);
    OnClick(menu, game, &GameManager::MainMenu);
}

}  // namespace

void BuildBuanamain(Engine& engine) {
    MakeCamera(engine, {-24, kFloor + 9, 30}, {-24, kFloor + 1, -4});
    MakeSun(engine);
    buildCampus(engine);
    MakeSpawnPoint(engine);

    auto& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    FeedbackPrefabs(engine);

    WorldNetworking net = BuildWorldNetworking(engine);
    DialogBox box = DialogBoxPrefab(engine, nullptr);

    // duzov stands by the statue and invites players to the mini-game.
    Duzov duzov = DuzovPrefab(engine, box, {-20, kFloor, -6}, 200);

    // The assistant stands at the library door.
    SceneCharacter(engine, "Asisten", {-4, kFloor, 28.5f}, 180, kit::BodyKind::Female, 4);
    AssistantPanel assistant = AssistantPanelPrefab(engine, box.manager);

    buildActions(*net.gameUI, *duzov.invitation, assistant.panel, game);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Loby", {-38, kFloor, 16}}, {"Dalam Gedung", {-31, kFloor, 16}}, {"TamblinStudio", {-17, kFloor, 16}}});
    box.manager.mainUI = net.gameUI;
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(160));
}

}  // namespace kampus::scenes
