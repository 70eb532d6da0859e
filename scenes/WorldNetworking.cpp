/*
 * Assembles the networking side of a world scene and returns pointers to its parts in a
 * WorldNetworking. The manager and its player prefab come first, then the game interface, the game
 * state with the player HUD, and the status screens, which need the finished game interface. The
 * last step depends on the role: a scene server gets a starter, a client gets server discovery
 * wired to the manager and the status screens. The parts belong to the engine's objects, so the
 * returned struct can be copied freely.
 */
#include "scenes/WorldNetworking.h"

#include "core/GameManager.h"
#include "core/Settings.h"
#include "net/PingDisplays.h"
#include "net/PlayerCounter.h"
#include "net/SceneServerStarter.h"
#include "net/ServerCommandLine.h"
#include "net/ServerInfoManager.h"
#include "net/TransportAutoDetect.h"
#include "net/UpdateConnectionStatus.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "player/AnalitikPost.h"
#include "player/PlayerPrefab.h"
#include "player/PlayerPrefabServerAuthorative.h"
#include "player/PlayerStat.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/ChatPrefab.h"
#include "scenes/prefabs/PlayerHudPrefab.h"

namespace kampus::scenes {
namespace {

constexpr int kStatusSortOrder = 50;

GameObject& buildGameUI(Engine& engine, WorldNetworking& w) {
    auto& canvas = MakeCanvas(engine.CreateObject("NetworkHUD"), "GameUI");
    auto& box = MakePanel(canvas.gameObject(), "Counters", {-12, 12, 190, 64, ui::Anchor::TopRight},
                          ui::Color::rgb(0x101826, 0.6f));
    // The counters are only read, so clicks on them pass through to what lies behind.
    box.blocksInput = false;
    auto& count = MakeText(box.gameObject(), "PlayerCount", At(10, 6, 170, 26), "Pemain: 0", 16);
    auto& ping = MakeText(box.gameObject(), "Ping", At(10, 34, 170, 26), "Ping: - ms", 16);

    // The counter lives on an object of its own rather than on the canvas, so hiding the game
    // interface does not switch off the networked object. The ping display sits on the canvas and
    // is hidden with it.
    auto& counterObj = engine.CreateObject("PlayerCounter");
    counterObj.AddComponent<net::NetworkObject>();
    w.counter = &counterObj.AddComponent<PlayerCounter>();
    w.counter->TextCount = &count;
    w.counter->label = "Pemain: ";
    w.ping = &canvas.gameObject().AddComponent<PingDisplays>();
    w.ping->_pingText = &ping;
    w.chat = &ChatPrefab(engine, canvas.gameObject());
    return canvas.gameObject();
}

void buildStatusUI(Engine& engine, WorldNetworking& w) {
    auto& canvas = MakeCanvas(engine.CreateObject("ConnectionStatus"), "StatusUI", kStatusSortOrder);
    auto& screen = MakePanel(canvas.gameObject(), "Backdrop", Fill(), ui::Color::rgb(0x0c1220, 0.96f));

    // The connecting and disconnected views share the centre of the same backdrop, so only one may
    // be visible at a time; the scene starts with the connecting one.
    auto& starting = MakePanel(screen.gameObject(), "Connecting", Centered(0, 0, 560, 160));
    w.progressText = &MakeText(starting.gameObject(), "Progress", Centered(0, -20, 520, 40), "Menghubungkan ke server...",
                               22, ui::TextAlign::Center);
    MakeText(starting.gameObject(), "Hint", Centered(0, 30, 520, 30), "Mohon tunggu sebentar", 16, ui::TextAlign::Center);

    auto& lost = MakePanel(screen.gameObject(), "Disconnected", Centered(0, 0, 560, 220));
    auto& lostMessage = MakeText(lost.gameObject(), "Message", Centered(0, -60, 520, 40), "Koneksi ke server terputus",
                                 22, ui::TextAlign::Center);
    w.reconnectButton = &MakeButton(lost.gameObject(), "Reconnect", Centered(-130, 40, 220, 48), "Sambung Ulang");
    w.mainMenuButton = &MakeButton(lost.gameObject(), "MainMenu", Centered(130, 40, 220, 48), "Menu Utama",
                                   ui::Color::rgb(0x6b7280));
    lost.gameObject().SetActive(false);

    auto& status = canvas.gameObject().AddComponent<UpdateConnectionStatus>();
    status.statusUI = &canvas.gameObject();
    status.startingUI = &starting.gameObject();
    status.disconnectUI = &lost.gameObject();
    status.disconnectMessage = &lostMessage;
    // Copies the pointer as it is now, so `w.gameUI` must be filled before this function runs.
    // Changing it in the struct later does not reach the status component.
    status.mainUI = w.gameUI;
    status.mainCanvas = w.gameUI;
    // The handler is chosen once, from the scene active while the interface is built: the
    // classroom scene has its own way to reconnect, the others share the general one.
    const bool classRoom = engine.scenes().activeSceneName() == ServerInfoManager::kClassRoomScene;
    OnClick(*w.reconnectButton, status,
            classRoom ? &UpdateConnectionStatus::ReconnectClassroom : &UpdateConnectionStatus::Reconnect);
    OnClick(*w.mainMenuButton, status, &UpdateConnectionStatus::GoToMainMenu);
    w.status = &status;
}

}  // namespace

// Reads the setting once, at the call, and returns a function that builds the player when it is
// invoked. `bodies` is captured by value, so the function stays valid after this call has
// returned.
std::function<GameObject&(Engine&)> ChoosePlayerPrefab(PlayerBodies bodies) {
    // Servers and clients of one deployment read the same settings: both sides must build the same
    // player object, or their network numbering would differ.
    const std::string controller = Settings::get().text("player_controller", "owner");
    if (controller == "predicted") return [bodies](Engine& e) -> GameObject& { return PlayerPrefabServerAuthorative(e, bodies); };
    // An unknown value does not stop the scene: it is logged and falls through to the same result
    // as "owner".
    if (controller != "owner")
        Log::Warn("setting player_controller is neither owner nor predicted; the owner-driven controller is used");
    return [bodies](Engine& e) -> GameObject& { return PlayerPrefab(e, bodies); };
}

GameObject& MakeWorldGround(Engine& engine, float size, RGBA color, MeshPattern pattern) {
    GameObject& ground = MakeGround(engine, size, color, pattern);
    // The collider belongs to the ground object, so raising the object lifts plane and slab
    // together: the slab then spans 7 to 8.
    ground.localPosition.y = kWorldFloorY;
    return ground;
}

GameObject& MakeSpawnPoint(Engine& engine) {
    GameObject& spawn = engine.CreateObject("SpawnPoint");
    spawn.localPosition = PlayerStat::kSpawnPoint;
    // The pad is a child of the spawn point, so the spawn height is subtracted to bring it down to
    // the floor. With a spawn at height 10 the offset is -1.98, which puts the centre at 8.02 and
    // the 0.04 thick pad right on the floor at 8.
    MakeShape(spawn, "Pad", MeshShape::Cylinder, {0, kWorldFloorY + 0.02f - PlayerStat::kSpawnPoint.y, 0},
              {1.6f, 0.04f, 1.6f}, {0.95f, 0.8f, 0.25f, 1});
    return spawn;
}

WorldNetworking BuildWorldNetworking(Engine& engine) {
    WorldNetworking w;
    auto& managerObj = engine.CreateObject("NetworkManager");
    w.manager = &managerObj.AddComponent<net::NetworkManager>();
    // A scene server draws nothing: its players carry no avatar meshes to pose every frame.
    w.manager->playerPrefab = ChoosePlayerPrefab(RunsAsSceneServer(engine) ? PlayerBodies::Bare : PlayerBodies::Dressed);
    managerObj.AddComponent<TransportAutoDetect>();

    // The builder fills in the counter, ping and chat itself, but `gameUI` is set only when it
    // returns, so code inside it cannot use that field yet.
    w.gameUI = &buildGameUI(engine, w);
    // Every world scene has a game state; a scene that did not make its own gets one here.
    GameManager* game = engine.FindObjectOfType<GameManager>(true);
    if (!game) game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
    PlayerHudPrefab(engine, *w.gameUI, *game);
    // Hidden only after the HUD has been built into it, so the HUD disappears and returns together
    // with the counters.
    w.gameUI->SetActive(false);
    buildStatusUI(engine, w);

    // Must agree with the test that chose the player's bodies above. One of `serverStarter` and
    // `serverInfo` stays null on either side, so users of the struct have to check before using
    // them.
    if (RunsAsSceneServer(engine)) {
        w.serverStarter = &managerObj.AddComponent<SceneServerStarter>();
    } else {
        auto& info = engine.CreateObject("ServerInfoManager").AddComponent<ServerInfoManager>();
        info.networkManager = w.manager;
        // Relies on the status screens having been built, as `w.status` is null until then.
        info.updateConnectionStatus = w.status;
        w.serverInfo = &info;
        // The usage report: each visit of a world scene tells the API that a student came in.
        engine.CreateObject("AnalitikPost").AddComponent<AnalitikPost>();
    }
    return w;
}

}  // namespace kampus::scenes
