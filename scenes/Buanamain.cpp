// "Buanamain": the main world scene. The campus square with its buildings, the character duzov who
// invites players to the mini-game, the assistant who answers free questions, and the gates to the
// other world scenes.
#include "core/GameManager.h"
#include "entry/MiniGameCheckAccount.h"
#include "entry/SetCustomAvatar.h"
#include "npc/PlayDialogSimple.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/CharacterModel.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/UIClickable3D.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "scenes/prefabs/AssistantPanelPrefab.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;
constexpr const char* kMiniGameScene = "MiniGame1";
constexpr const char* kGuestSpeech =
    "Halo! Event ini hanya untuk pemain yang punya akun, karena skormu dicatat di papan peringkat. "
    "Masuk dengan akunmu dulu, lalu temui aku lagi ya!";
constexpr const char* kComingSoon = "Permainan segera hadir.";
constexpr const char* kTalkToDuzov = "Bicara dengan duzov";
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

    auto& statue = MakeShape(engine, "OgohOgoh", MeshShape::Capsule, {-24, kFloor + 2, -6}, {1.4f, 2, 1.4f},
                             {0.62f, 0.3f, 0.22f, 1});
    MakeShape(statue, "Base", MeshShape::Box, {0, -0.9f, 0}, {1.8f, 0.15f, 1.8f}, {0.5f, 0.5f, 0.52f, 1});
}

// A character the player walks up to and uses: its body blocks, and looking at it offers `tooltip`.
UIClickable3D& makeUsable(GameObject& character, const std::string& tooltip) {
    auto& body = character.AddComponent<CapsuleCollider>();
    body.center = {0, 0.9f, 0};
    body.radius = 0.4f;
    body.height = 1.8f;
    auto& usable = character.AddComponent<UIClickable3D>();
    usable.InteractToolip = tooltip;
    return usable;
}

// A standing character dressed with the fixed outfit of the scene's characters.
kit::CharacterModel& makeCharacter(Engine& engine, const std::string& name, Vec3 at, float yawDeg, kit::BodyKind kind,
                                   int shirt) {
    auto& root = engine.CreateObject(name);
    root.localPosition = at;
    root.localRotation = Quat::euler(0, yawDeg, 0);
    auto& body = kit::BuildCharacter(root, kind, "Body");
    auto& model = *body.GetComponent<kit::CharacterModel>();
    auto& outfit = body.AddComponent<SetCustomAvatar>();
    outfit.curent = &model;
    outfit.tsirt = shirt;
    return model;
}

// duzov's invitation: the account check picks the speech; accepting goes to the mini-game, or says
// it is coming while this build has no mini-game scene.
MiniGameCheckAccount& buildInvitation(GameObject& duzov, DialogBox& box) {
    auto speech = [&](const std::string& name) -> PlayDialogSimple& {
        auto& s = duzov.AddChild(name).AddComponent<PlayDialogSimple>();
        s.dialogManager = &box.manager;
        return s;
    };
    auto& invitation = speech("Invitation");
    invitation.showOkCancle = true;
    auto& guest = speech("GuestSpeech");
    guest.dialog = kGuestSpeech;
    auto& comingSoon = speech("ComingSoon");
    comingSoon.dialog = kComingSoon;
    comingSoon.iscontinue = true;
    comingSoon.closedialogwhendone = true;
    box.yes.onClick.Subscribe([&invitation, &comingSoon] {
        if (SceneRegistry::find(kMiniGameScene)) invitation.OpenSceneMinigame();
        else comingSoon.PlayDialog();
    }, invitation.lifetime());

    auto& check = duzov.AddComponent<MiniGameCheckAccount>();
    check.GuestDialog = &guest;
    check.OKDialog = &invitation;
    return check;
}

// The in-world actions, on the interface that shows once the connection stands: what the characters
// offer when walked up to, also as buttons, and the way back to the menu.
void buildActions(GameObject& gameUI, MiniGameCheckAccount& invitation, GameObject& assistantPanel, GameManager& game) {
    auto& bar = MakePanel(gameUI, "Actions", {12, -12, 600, 60, ui::Anchor::BottomLeft},
                          ui::Color::rgb(0x101826, 0.7f));
    bar.blocksInput = false;
    auto& talk = MakeButton(bar.gameObject(), "TalkDuzov", At(8, 8, 210, 44), kTalkToDuzov, style::kAccent);
    OnClick(talk, invitation, &MiniGameCheckAccount::Check);
    auto& ask = MakeButton(bar.gameObject(), "AskAssistant", At(226, 8, 170, 44), kAskAssistant, style::kGood);
    ask.onClick.Subscribe([&assistantPanel] { assistantPanel.SetActive(true); }, game.lifetime());
    auto& menu = MakeButton(bar.gameObject(), "BackToMenu", At(404, 8, 188, 44), "Menu Utama", style::kQuiet);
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
    auto& duzov = makeCharacter(engine, "duzov", {-20, kFloor, -6}, 200, kit::BodyKind::Male, 2);
    auto& invitation = buildInvitation(duzov.gameObject(), box);
    makeUsable(*duzov.gameObject().parent(), kTalkToDuzov)
        ._OnInteract.Subscribe([&invitation] { invitation.Check(); }, invitation.lifetime());

    // The assistant stands at the library door.
    auto& helper = makeCharacter(engine, "Asisten", {-4, kFloor, 28.5f}, 180, kit::BodyKind::Female, 4);
    AssistantPanel assistant = AssistantPanelPrefab(engine, box.manager);
    makeUsable(*helper.gameObject().parent(), kAskAssistant)
        ._OnInteract.Subscribe([&panel = assistant.panel] { panel.SetActive(true); }, game.lifetime());

    buildActions(*net.gameUI, invitation, assistant.panel, game);
    BuildWorldTravel(engine, *net.gameUI,
                     {{"Loby", {-38, kFloor, 16}}, {"Dalam Gedung", {-31, kFloor, 16}}, {"TamblinStudio", {-17, kFloor, 16}}});
    box.manager.mainUI = net.gameUI;
}

}  // namespace kampus::scenes
