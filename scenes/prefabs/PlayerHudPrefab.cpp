/*
 * Builds the player's HUD as a tree of widgets and hands the GameManager a pointer to each part it
 * works with. PlayerHudPrefab adds the ButtonHelper first, because the touch buttons' handlers
 * hold a reference to it, and then lets one builder after another make its part and store its own
 * pointers. The hints, touch controls, menu, key help and orbit rig are built inactive, while the
 * crosshair and the tool-tip line stay active. Held touch buttons and the camera button call the
 * ButtonHelper; the buttons of the two windows call the GameManager.
 */
#include "scenes/prefabs/PlayerHudPrefab.h"

#include "core/GameManager.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "player/ButtonHelper.h"
#include "player/PlayerInput.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {
namespace {

// The alpha of 0 is what matters here; the black never shows.
constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);
constexpr ui::Color kHint = ui::Color::rgb(0x101826, 0.55f);
constexpr ui::Color kTouchButton = ui::Color::rgb(0x2f6fb3, 0.7f);
// Above the player's own camera (depth 1): while the rig is active it is the view.
constexpr int kOrbitCameraDepth = 2;

// A box that only groups and places its children: it neither shows nor takes the pointer.
GameObject& group(GameObject& parent, const std::string& name, ui::RectBox rect) {
    // blocksInput has to be cleared as well as the colour: a transparent panel would still take
    // the pointer, and MobileControlUI is a group that fills the whole HUD.
    auto& panel = MakePanel(parent, name, rect, kClear);
    panel.blocksInput = false;
    return panel.gameObject();
}

// Two bars, 18 by 2 and 2 by 18, share one centre and so form a plus. They are children of
// CenterUI but the tool-tip is a child of the HUD itself, so hiding centerUI leaves the tool-tip
// line in place.
void buildCrosshair(GameObject& hud, GameManager& game) {
    GameObject& centre = group(hud, "CenterUI", Centered(0, 0, 24, 24));
    MakePanel(centre, "Horizontal", Centered(0, 0, 18, 2), ui::Color::rgb(0xffffff, 0.85f)).blocksInput = false;
    MakePanel(centre, "Vertical", Centered(0, 0, 2, 18), ui::Color::rgb(0xffffff, 0.85f)).blocksInput = false;
    game.centerUI = &centre;
    // The look-at line sits just under the crosshair.
    game._toolTipText = &MakeText(hud, "ToolTip", Centered(0, 44, 520, 30), "", 18, ui::TextAlign::Center);
}

void buildKeyboardHints(GameObject& hud, GameManager& game) {
    // Bottom right, one row up: the bottom row belongs to the chat and the scenes' action bars,
    // which reach past the middle of the screen.
    auto& tips = MakePanel(hud, "WindowsControllTips", {-12, -68, 560, 34, ui::Anchor::BottomRight}, kHint);
    tips.blocksInput = false;
    MakeText(tips.gameObject(), "Keys", At(10, 6, 540, 24),
             "WASD jalan · Shift lari · Spasi lompat · R kamera · H menu · C kontrol · Esc kursor", 15);
    tips.gameObject().SetActive(false);
    game.WindowsControllTips = &tips.gameObject();
}

// Press and release are subscribed separately, so an action can last as long as the button is
// held. The two member pointers let jump and run share this code, and tying both subscriptions to
// the helper's lifetime keeps them from calling a helper that is gone.
ui::Button& heldButton(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       ButtonHelper& helper, void (ButtonHelper::*press)(), void (ButtonHelper::*release)()) {
    auto& button = MakeButton(parent, name, rect, label, kTouchButton);
    button.onPointerDown.Subscribe([&helper, press] { (helper.*press)(); }, helper.lifetime());
    button.onPointerUp.Subscribe([&helper, release] { (helper.*release)(); }, helper.lifetime());
    return button;
}

// Order matters here: the look area reaches 640 by 560 from the bottom right corner, and the four
// buttons, which reach at most 170 + 110 = 280 from the right, lie inside it. Added after it, they
// stay on top and get their own touches. The area's object takes its name from PlayerInput's
// constant, not from a literal of its own.
void buildTouchControls(GameObject& hud, GameManager& game, ButtonHelper& helper) {
    GameObject& mobile = group(hud, "MobileControlUI", Fill());
    // Looking: the right part of the screen, under the buttons.
    auto& look = mobile.AddChild(PlayerInput::kTouchAreaName).AddComponent<ui::TouchArea>();
    look.rect = {0, 0, 640, 560, ui::Anchor::BottomRight};
    auto& stick = mobile.AddChild("Joystick").AddComponent<ui::Joystick>();
    stick.rect = {40, -90, 220, 220, ui::Anchor::BottomLeft};  // above the chat button
    game.joystick = &stick;

    // Jump spans 40 to 150 from the right edge and run begins at 170, which leaves a gap of 20;
    // the camera and use buttons repeat these columns 170 above the bottom edge.
    heldButton(mobile, "ButtonJump", {-40, -40, 110, 110, ui::Anchor::BottomRight}, "Lompat", helper,
               &ButtonHelper::Jump, &ButtonHelper::UnJump);
    heldButton(mobile, "ButtonRun", {-170, -40, 110, 110, ui::Anchor::BottomRight}, "Lari", helper,
               &ButtonHelper::Run, &ButtonHelper::UnRun);
    auto& camera = MakeButton(mobile, "ButtonCamera", {-40, -170, 110, 60, ui::Anchor::BottomRight}, "Kamera",
                              kTouchButton);
    // Switching the camera is a single act, so it takes a plain click and not the press and
    // release pair of heldButton.
    OnClick(camera, helper, &ButtonHelper::ButtonSwitchCamera);
    auto& use = MakeButton(mobile, "ButtonInteract", {-170, -170, 110, 60, ui::Anchor::BottomRight}, "Pakai",
                           kTouchButton);
    use.gameObject().SetActive(false);  // shown while something usable is looked at
    game.ButtonInteract = &use.gameObject();
    mobile.SetActive(false);
    game.MobileControlUI = &mobile;
}

void buildMenu(GameObject& hud, GameManager& game) {
    auto& menu = MakePanel(hud, "MenuUI", Centered(0, 0, 360, 280));
    MakeText(menu.gameObject(), "Title", Centered(0, -100, 320, 36), "Menu", 24, ui::TextAlign::Center);
    // The three buttons sit 60 apart and are 48 high, leaving 12 between them. Resume goes through
    // SwitchMenu instead of hiding the panel here, so the game state takes part in closing its own
    // menu.
    OnClick(MakeButton(menu.gameObject(), "Resume", Centered(0, -35, 260, 48), "Lanjutkan"), game,
            &GameManager::SwitchMenu);
    OnClick(MakeButton(menu.gameObject(), "MainMenu", Centered(0, 25, 260, 48), "Menu Utama"), game,
            &GameManager::MainMenu);
    OnClick(MakeButton(menu.gameObject(), "Exit", Centered(0, 85, 260, 48), "Keluar", ui::Color::rgb(0x6b7280)), game,
            &GameManager::ExitGame);
    menu.gameObject().SetActive(false);
    game.MenuUI = &menu.gameObject();
}

void buildKeyHelp(GameObject& hud, GameManager& game) {
    auto& help = MakePanel(hud, "PcControlUI", Centered(0, 0, 440, 400));
    MakeText(help.gameObject(), "Title", Centered(0, -160, 400, 36), "Kontrol", 24, ui::TextAlign::Center);
    MakeText(help.gameObject(), "Keys", Centered(0, 0, 380, 260),
             "W A S D  berjalan<br>Shift  lari<br>Spasi  lompat<br>Mouse  melihat<br>R  kamera orang pertama / "
             "ketiga<br>1 2 3  emote<br>Tab  chat<br>H  menu",
             17);
    // Closing goes through the game state here too. The button is centred at 160 and 44 high, so
    // it starts at 138, clear of the key list that ends at 130.
    OnClick(MakeButton(help.gameObject(), "Close", Centered(0, 160, 200, 44), "Tutup"), game,
            &GameManager::SwitchPCControl);
    help.gameObject().SetActive(false);
    game.PcControlUI = &help.gameObject();
}

// The rig is made from the engine and not under the HUD, so hiding the HUD does not switch its
// camera off.
void buildOrbitRig(Engine& engine, GameManager& game) {
    GameObject& rig = engine.CreateObject("TpsCam");
    rig.AddComponent<Camera>().depth = kOrbitCameraDepth;
    game.tpsCam = &rig.AddComponent<OrbitCamera>();
    rig.SetActive(false);  // first person first
}

}  // namespace

void PlayerHudPrefab(Engine& engine, GameObject& hud, GameManager& game) {
    auto& helper = hud.AddComponent<ButtonHelper>();
    game.buttonHelper = &helper;
    buildCrosshair(hud, game);
    buildKeyboardHints(hud, game);
    buildTouchControls(hud, game, helper);
    buildMenu(hud, game);
    buildKeyHelp(hud, game);
    buildOrbitRig(engine, game);
}

}  // namespace kampus::scenes
