/*
 * Builds the mini-game's whole interface once, under a single canvas, and leaves its later
 * behaviour to the two controllers. Each build function creates one group of widgets and stores
 * pointers to the parts that change in the round or the game object, which can then write texts
 * and show or hide panels through them. Clicks travel the other way, from a button to a member
 * function of one of those two objects, or to a ButtonHelper for the touch buttons. Panels that
 * belong to particular states are built complete and then deactivated, so at first just the time,
 * the score and the crosshair are active.
 */
#include "scenes/prefabs/MiniGameHudPrefab.h"

#include "minigame/MiniGame1Controller.h"
#include "minigame/MiniGame1GameManager.h"
#include "platform/ui/DotsSpinner.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "player/ButtonHelper.h"
#include "player/PlayerInput.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);
constexpr ui::Color kHint = ui::Color::rgb(0x101826, 0.55f);
constexpr ui::Color kTouchButton = ui::Color::rgb(0x2f6fb3, 0.7f);

// A fully transparent panel that serves to position its children. With blocksInput off it doesn't
// catch touches over its area, which matters for the touch group that fills the screen.
GameObject& group(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& panel = MakePanel(parent, name, rect, kClear);
    panel.blocksInput = false;
    return panel.gameObject();
}

// Deactivates an object and hands the same reference back, so the callers below can hide it and
// store its address in one expression. They do this after its children have been added.
GameObject& hidden(GameObject& o) {
    o.SetActive(false);
    return o;
}

// The time starts empty and the score at "0" until the round writes to them through the stored
// pointers. None of these panels blocks input, because they lie over the running game.
void buildRoundHud(GameObject& hud, MiniGame1Controller& round, MiniGame1GameManager& game) {
    auto& time = MakePanel(hud, "Time", {0, 16, 260, 70, ui::Anchor::Top}, kHint);
    time.blocksInput = false;
    round.textcountdown = &MakeText(time.gameObject(), "Text", Fill(), "", 24, ui::TextAlign::Center);
    auto& score = MakePanel(hud, "Score", {-16, 16, 220, 70, ui::Anchor::TopRight}, kHint);
    score.blocksInput = false;
    MakeText(score.gameObject(), "Label", At(12, 6, 200, 24), "Skor", 17);
    round.textScore = &MakeText(score.gameObject(), "Text", At(12, 30, 200, 34), "0", 28);
    // The crosshair is two bars, 18 by 2 and 2 by 18, crossing in the middle of a 24 by 24 group.
    // Switching the group off through centerUI hides both at once.
    GameObject& centre = group(hud, "CenterUI", Centered(0, 0, 24, 24));
    MakePanel(centre, "Horizontal", Centered(0, 0, 18, 2), ui::Color::rgb(0xffffff, 0.85f)).blocksInput = false;
    MakePanel(centre, "Vertical", Centered(0, 0, 2, 18), ui::Color::rgb(0xffffff, 0.85f)).blocksInput = false;
    game.centerUI = &centre;
    auto& tips = MakePanel(hud, "WindowsControllTips", {-12, -12, 520, 34, ui::Anchor::BottomRight}, kHint);
    tips.blocksInput = false;
    MakeText(tips.gameObject(), "Keys", At(10, 6, 500, 24),
             "WASD jalan · Shift lari · Spasi lompat · H menu", 15);
    game.WindowsControllTips = &hidden(tips.gameObject());
}

void buildTouchControls(GameObject& hud, MiniGame1GameManager& game) {
    // The helper goes on the canvas object, so it stays on an active object while the touch group
    // below is switched off.
    auto& helper = hud.AddComponent<ButtonHelper>();
    game.buttonHelper = &helper;
    GameObject& mobile = group(hud, "MobileControlUI", Fill());
    // The object's name comes from PlayerInput's own constant, so both sides keep using the same
    // name. Don't replace it with a literal.
    auto& look = mobile.AddChild(PlayerInput::kTouchAreaName).AddComponent<ui::TouchArea>();
    look.rect = {0, 0, 640, 560, ui::Anchor::BottomRight};
    auto& stick = mobile.AddChild("Joystick").AddComponent<ui::Joystick>();
    stick.rect = {40, -40, 220, 220, ui::Anchor::BottomLeft};
    game.joystick = &stick;
    struct Held {
        const char* name;
        const char* label;
        float x;
        void (ButtonHelper::*press)();
        void (ButtonHelper::*release)();
    };
    // Both buttons are 110 wide and placed from the right edge: jump covers 40 to 150 units from
    // it and run 170 to 280, which leaves a gap of 20. Another button in the row would take x =
    // -300.
    for (const Held& h : {Held{"ButtonJump", "Lompat", -40, &ButtonHelper::Jump, &ButtonHelper::UnJump},
                          Held{"ButtonRun", "Lari", -170, &ButtonHelper::Run, &ButtonHelper::UnRun}}) {
        auto& b = MakeButton(mobile, h.name, {h.x, -40, 110, 110, ui::Anchor::BottomRight}, h.label, kTouchButton);
        // Press and release are subscribed separately because the action lasts as long as the
        // button is held. The member pointers are copied into the lambdas, since h refers to a
        // table entry that is gone once the loop ends. The helper is captured by reference, so the
        // subscription is tied to its lifetime.
        b.onPointerDown.Subscribe([&helper, p = h.press] { (helper.*p)(); }, helper.lifetime());
        b.onPointerUp.Subscribe([&helper, r = h.release] { (helper.*r)(); }, helper.lifetime());
    }
    game.MobileControlUI = &hidden(mobile);
}

// The countdown text is left empty for the round to fill. The point values are part of a fixed
// string, so a change to the scoring has to be repeated here by hand.
void buildStartPanel(GameObject& hud, MiniGame1Controller& round) {
    auto& panel = MakePanel(hud, "StarttingPanel", Centered(0, 0, 420, 240), style::kCard);
    MakeText(panel.gameObject(), "Title", Centered(0, -70, 380, 40), "<b>Kumpulkan koin dan berlian!</b>", 22,
             ui::TextAlign::Center);
    round.textStarttingCountdown =
        &MakeText(panel.gameObject(), "Countdown", Centered(0, 20, 200, 100), "", 72, ui::TextAlign::Center);
    MakeText(panel.gameObject(), "Points", Centered(0, 90, 380, 28), "Koin 100 · Berlian 500", 17,
             ui::TextAlign::Center);
    round.starttingPanel = &hidden(panel.gameObject());
}

// The three lines under the title start empty, and the round holds the pointers to fill them.
// Retry is wired to the round, because it repeats the score attempt, while the other two buttons
// act on the game object.
void buildEndPanel(GameObject& hud, MiniGame1Controller& round, MiniGame1GameManager& game) {
    auto& panel = MakePanel(hud, "EndPanel", Centered(0, 0, 520, 380), style::kCard);
    GameObject& p = panel.gameObject();
    MakeText(p, "Title", Centered(0, -150, 480, 40), "<b>Waktu Habis!</b>", 26, ui::TextAlign::Center);
    round.textcurent = &MakeText(p, "TextCurrent", Centered(0, -90, 480, 40), "", 24, ui::TextAlign::Center);
    round.textbest = &MakeText(p, "TextBest", Centered(0, -45, 480, 36), "", 20, ui::TextAlign::Center);
    round.texterror = &MakeText(p, "TextError", Centered(0, 5, 480, 30), "", 18, ui::TextAlign::Center);
    auto& spinner = MakePanel(p, "SpinnerUploading", Centered(0, 50, 60, 36), style::kQuiet);
    auto& dots = MakeText(spinner.gameObject(), "Dots", Fill(), ".", 22, ui::TextAlign::Center);
    dots.gameObject().AddComponent<ui::DotsSpinner>();
    // The spinner is switched off separately from the panel, so showing the end panel doesn't show
    // it; it has to be turned on through this pointer.
    round.spinnerUploading = &hidden(spinner.gameObject());
    round.btnretry = &MakeButton(p, "BtnRetry", Centered(0, 110, 260, 48), "Kirim Ulang", style::kAccent);
    round.btnplayagain = &MakeButton(p, "BtnPlayAgain", Centered(-125, 140, 230, 48), "Main Lagi", style::kGood);
    round.btnexit = &MakeButton(p, "BtnExit", Centered(125, 140, 230, 48), "Kembali ke Gedung", style::kQuiet);
    OnClick(*round.btnretry, round, &MiniGame1Controller::TrySetHiScore);
    OnClick(*round.btnplayagain, game, &MiniGame1GameManager::RestartGame);
    OnClick(*round.btnexit, game, &MiniGame1GameManager::MainMenu);
    round.endPanel = &hidden(p);
}

// The menu and the keyboard help are siblings under the canvas, so each has its own active state.
// Hiding the menu doesn't hide the help window opened from it.
void buildMenu(GameObject& hud, MiniGame1GameManager& game) {
    auto& menu = MakePanel(hud, "MenuUI", Centered(0, 0, 360, 340), style::kCard);
    GameObject& m = menu.gameObject();
    MakeText(m, "Title", Centered(0, -130, 320, 36), "Menu", 24, ui::TextAlign::Center);
    OnClick(MakeButton(m, "Resume", Centered(0, -65, 260, 48), "Lanjutkan"), game, &MiniGame1GameManager::SwitchMenu);
    OnClick(MakeButton(m, "Controls", Centered(0, -5, 260, 48), "Kontrol", style::kQuiet), game,
            &MiniGame1GameManager::SwitchPCControl);
    OnClick(MakeButton(m, "MainMenu", Centered(0, 55, 260, 48), "Kembali ke Gedung"), game,
            &MiniGame1GameManager::MainMenu);
    OnClick(MakeButton(m, "Exit", Centered(0, 115, 260, 48), "Keluar", style::kDanger), game,
            &MiniGame1GameManager::ExitGame);
    game.MenuUI = &hidden(m);

    auto& help = MakePanel(hud, "PcControlUI", Centered(0, 0, 420, 340), style::kCard);
    MakeText(help.gameObject(), "Title", Centered(0, -130, 380, 36), "Kontrol", 24, ui::TextAlign::Center);
    MakeText(help.gameObject(), "Keys", Centered(0, -10, 360, 200),
             "W A S D  berjalan<br>Shift  lari<br>Spasi  lompat<br>Mouse  melihat<br>H  menu", 18);
    // Closing calls the same SwitchPCControl that the menu's Controls button uses to open this
    // window, so that one method has to work in both directions.
    OnClick(MakeButton(help.gameObject(), "Close", Centered(0, 130, 200, 44), "Tutup"), game,
            &MiniGame1GameManager::SwitchPCControl);
    game.PcControlUI = &hidden(help.gameObject());
}

void buildNotLoggedIn(GameObject& hud, MiniGame1Controller& round, MiniGame1GameManager& game) {
    auto& panel = MakePanel(hud, "NotLoginPanel", Centered(0, 0, 520, 240), style::kCard);
    MakeText(panel.gameObject(), "Text", Centered(0, -40, 460, 90),
             "Kamu belum masuk.<br>Masuk dengan akunmu agar skormu tercatat.", 20, ui::TextAlign::Center);
    OnClick(MakeButton(panel.gameObject(), "Back", Centered(0, 60, 280, 50), "Kembali ke Gedung"), game,
            &MiniGame1GameManager::MainMenu);
    round.notLoginPanel = &hidden(panel.gameObject());
}

}  // namespace

// Both controllers must exist before this call, because the functions below write into their
// fields while building, and those fields have to be set before either controller uses them. No
// build function needs widgets made by another, just the canvas, but their order is also the order
// in which the panels are added to it.
void MiniGameHudPrefab(Engine& engine, MiniGame1Controller& round, MiniGame1GameManager& game) {
    auto& root = engine.CreateObject("MiniGameUI");
    GameObject& hud = MakeCanvas(root, "Canvas").gameObject();
    buildRoundHud(hud, round, game);
    buildTouchControls(hud, game);
    buildStartPanel(hud, round);
    buildEndPanel(hud, round, game);
    buildMenu(hud, game);
    buildNotLoggedIn(hud, round, game);
}

}  // namespace kampus::scenes
