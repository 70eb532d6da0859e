/*
 * Builds a kiosk in the world and a hidden window in the HUD, and ties them together with
 * handlers. Using the kiosk's screen opens the window; a place button closes it and then calls the
 * matching TeleporterHelper method. Opening and closing by the player go through showWindow, which
 * keeps the window and the player's controls in step.
 */
#include "scenes/prefabs/TeleportMenuPrefab.h"

#include "core/GameManager.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

// The window holds the controls while it is open, as every window does.
void showWindow(GameObject& window, bool show) {
    // Without this check, using the kiosk while the window is open would disable the controls a
    // second time.
    if (window.activeSelf() == show) return;
    window.SetActive(show);
    // Looked up at each call; without a GameManager the window still opens and closes, and the
    // controls are left alone.
    GameManager* game = GameManager::_instace.of(window.engine());
    if (!game) return;
    if (show) game->DisableControll(true, CursorLockMode::None);
    else game->EnableControll();
}

}  // namespace

TeleportMenu TeleportMenuPrefab(Engine& engine, GameObject& hud, Vec3 kioskAt, float yawDeg) {
    TeleportMenu menu;
    GameObject& kiosk = engine.CreateObject("TeleportMenu");
    kiosk.localPosition = kioskAt;
    kiosk.localRotation = Quat::euler(0, yawDeg, 0);
    MakeShape(kiosk, "Tiang", MeshShape::Cylinder, {0, 0.55f, 0}, {0.25f, 1.1f, 0.25f}, {0.3f, 0.32f, 0.36f, 1});
    GameObject& screen = MakeSolid(kiosk, "Layar", {0, 1.3f, 0}, {0.7f, 0.5f, 0.12f}, {0.2f, 0.7f, 0.85f, 1});
    menu.helper = &kiosk.AddComponent<TeleporterHelper>();
    menu.kiosk = &screen.AddComponent<UIClickable3D>();
    menu.kiosk->InteractToolip = kTeleportTooltip;

    auto& window = MakePanel(hud, "TeleportWindow", Centered(0, 0, 480, 340), style::kCard);
    MakeText(window.gameObject(), "Title", At(24, 18, 432, 32), "Teleport ke...", 22);
    TeleporterHelper& helper = *menu.helper;
    using Op = void (TeleporterHelper::*)();
    // Must keep the order of kTeleportPlaces: index i picks both the label and the method, so
    // swapping entries in one list alone would send players to the wrong place.
    const std::array<Op, 6> ops{&TeleporterHelper::Ruang1998PosTp, &TeleporterHelper::PanjiPosTp,
                                &TeleporterHelper::InbisPosTp,     &TeleporterHelper::PrestasiPosTp,
                                &TeleporterHelper::InterPosTp,     &TeleporterHelper::DaftarKuliahPosTp};
    GameObject& w = window.gameObject();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // Two columns, three rows: i = 3 gives x = 24 + 222 = 246 and y = 64 + 62 = 126.
        const float x = 24 + float(i % 2) * 222, y = 64 + float(i / 2) * 62;
        auto& button = MakeButton(w, std::string("Place") + std::to_string(i + 1), At(x, y, 210, 50),
                                  kTeleportPlaces[i], style::kAccent);
        // op is copied into the handler because the ops array ends with this function. The window
        // closes first, so the controls are given back before the move.
        button.onClick.Subscribe([&w, &helper, op = ops[i]] {
            showWindow(w, false);
            (helper.*op)();
        }, helper.lifetime());
        menu.places[i] = &button;
    }
    menu.close = &MakeButton(w, "Close", At(24, 262, 432, 50), "Tutup", style::kQuiet);
    menu.close->onClick.Subscribe([&w] { showWindow(w, false); }, helper.lifetime());
    menu.kiosk->_OnInteract.Subscribe([&w] { showWindow(w, true); }, helper.lifetime());
    // Set directly and not through showWindow, which would enable the controls while the scene is
    // still being built.
    w.SetActive(false);
    menu.window = &w;
    return menu;
}

}  // namespace kampus::scenes
