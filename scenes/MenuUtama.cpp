// "Menu Utama": the first scene. A campus backdrop, the login screen with its five panels, the
// name-change form, the main menu panel and the shared feedback dialogs.
#include "core/AuthManager.h"
#include "core/ResolutionChanger.h"
#include "core/SetFpsLimit.h"
#include "entry/GantiNamaLengkapManager.h"
#include "entry/LoginRegisUI.h"
#include "entry/MainMenuManager.h"
#include "entry/SetController.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/UpdatePopupPrefab.h"

namespace kampus::scenes {
namespace {

// Sort orders of the menu's canvases: the menu under the login windows, the name change over them,
// and the resolution toggle over all of them (it is usable from every window).
constexpr int kMenuOrder = 0;
constexpr int kLoginOrder = 10;
constexpr int kNameChangeOrder = 20;
constexpr int kResolutionOrder = 30;
constexpr int kUpdateOrder = 80;  // over every window of the menu: an outdated build updates first
constexpr int kSessionIndicatorOrder = 90;

constexpr float kRowWidth = 340;
constexpr float kRowHeight = 44;
constexpr float kRowGap = 12;

// A window's content laid out top to bottom, centred in the window.
class Column {
public:
    Column(GameObject& window, float top, float width = kRowWidth) : window_(window), y_(top), width_(width) {}

    ui::Text& title(const std::string& name, const std::string& text) {
        return MakeText(window_, name, row(40), "<b>" + text + "</b>", 28, ui::TextAlign::Center);
    }
    ui::Text& text(const std::string& name, const std::string& text, float fontSize = 19) {
        return MakeText(window_, name, row(32), text, fontSize, ui::TextAlign::Center);
    }
    ui::InputField& input(const std::string& name, const std::string& placeholder, bool password = false) {
        return MakeInput(window_, name, row(kRowHeight), placeholder, password);
    }
    ui::Button& button(const std::string& name, const std::string& label, ui::Color color = style::kAccent) {
        return MakeButton(window_, name, row(kRowHeight), label, color);
    }
    // A status line: hidden until a check or an answer shows it.
    ui::Text& status(const std::string& name) {
        auto& t = MakeText(window_, name, row(30), "", 18, ui::TextAlign::Center);
        t.color = style::kInfo;
        t.gameObject().SetActive(false);
        return t;
    }

private:
    ui::RectBox row(float height) {
        ui::RectBox box{0, y_, width_, height, ui::Anchor::Top};
        y_ += height + kRowGap;
        return box;
    }
    GameObject& window_;
    float y_;
    float width_;
};

// A modal window: a dimmed, input-blocking backdrop with a centred card; while it shows, the
// windows under it are not drawn. Returns the card.
GameObject& Modal(GameObject& parent, const std::string& name, float height) {
    auto& backdrop = MakePanel(parent, name, Fill(), style::kDim);
    backdrop.modal = true;
    return MakePanel(backdrop.gameObject(), "Card", Centered(0, 0, kRowWidth + 80, height), style::kCard).gameObject();
}

// Enter in any field of the card presses `button`.
void SubmitsWith(GameObject& card, ui::Button& button) { card.GetComponent<ui::Panel>()->submitButton = &button; }

// A form's status line reports on what was typed: editing any of its fields clears it.
void ClearedOnEdit(ui::Text& status, std::initializer_list<ui::InputField*> fields) {
    for (ui::InputField* field : fields)
        field->onValueChanged.Subscribe([&status](const std::string&) { status.gameObject().SetActive(false); },
                                        status.lifetime());
}

void OnClickShow(ui::Button& button, GameObject& show, GameObject& hide) {
    button.onClick.Subscribe([&show, &hide] {
        hide.SetActive(false);
        show.SetActive(true);
    }, button.lifetime());
}

void BuildBackdrop(Engine& engine) {
    MakeCamera(engine, {0, 7, 26}, {0, 4, -4}).clearColor = {0.55f, 0.72f, 0.9f, 1};
    MakeSun(engine, 40, -35);
    MakeGround(engine, 160, {0.36f, 0.6f, 0.33f, 1});
    MakeShape(engine, "Plaza", MeshShape::Box, {0, 0.02f, 4}, {14, 0.04f, 10}, {0.78f, 0.74f, 0.66f, 1});
    const RGBA wall{0.93f, 0.9f, 0.84f, 1}, roof{0.62f, 0.22f, 0.16f, 1};
    MakeBuilding(engine, "Gedung Utama", {0, 0, -8}, {18, 13, 8}, wall, roof);
    MakeBuilding(engine, "Sayap Barat", {-16, 0, -5}, {10, 7, 7}, {0.85f, 0.88f, 0.93f, 1}, roof);
    MakeBuilding(engine, "Sayap Timur", {16, 0, -5}, {10, 9, 7}, {0.9f, 0.85f, 0.78f, 1}, roof);
    MakeShape(engine, "Menara", MeshShape::Box, {0, 9.5f, -11}, {3, 19, 3}, {0.8f, 0.76f, 0.7f, 1});
    MakeShape(engine, "Gapura Kiri", MeshShape::Box, {-4, 2, 9}, {1.2f, 4, 1.2f}, {0.55f, 0.35f, 0.25f, 1});
    MakeShape(engine, "Gapura Kanan", MeshShape::Box, {4, 2, 9}, {1.2f, 4, 1.2f}, {0.55f, 0.35f, 0.25f, 1});
    for (float x : {-24.f, -10.f, 10.f, 24.f}) MakeTree(engine, {x, 0, 6}, 5);
}

struct MainMenu {
    MainMenuManager& manager;
    GameObject& mainUI;
    GameObject& canvas;
};

MainMenu BuildMainMenu(Engine& engine, LoginRegisUI& login) {
    auto& canvas = MakeCanvas(engine.CreateObject("MenuCanvas"), "Menu", kMenuOrder).gameObject();
    // As wide as the titles need: the account card stands beside them at the top right.
    MakeText(canvas, "Title", {0, 40, 600, 60, ui::Anchor::Top}, "<b>Kampus Virtual Darsana</b>", 44,
             ui::TextAlign::Center);
    MakeText(canvas, "Subtitle", {0, 104, 600, 32, ui::Anchor::Top}, "Belajar, berkumpul dan bermain bersama", 22,
             ui::TextAlign::Center);

    auto& manager = engine.CreateObject("MainMenuManager").AddComponent<MainMenuManager>();
    auto& mainUI = MakePanel(canvas, "MainUI", Centered(0, 70, kRowWidth + 80, 372), style::kCard).gameObject();
    auto& controller = mainUI.AddComponent<SetController>();
    Column col(mainUI, 24);
    col.title("MenuTitle", "Menu Utama");
    auto& enter = col.button("EnterWorldButton", "Masuk", style::kGood);
    // Guests pick up their display name on the way in.
    enter.onClick.Subscribe([&manager] {
        auto* auth = AuthManager::instance.of(manager.engine());
        if (auth && auth->isGuest) manager.LoadLoaderSceneGuest();
        else manager.LoadLoaderScene();
    }, manager.lifetime());
    OnClick(col.button("AvatarButton", "Kustomisasi Avatar"), manager, &MainMenuManager::LoadAvatarCust);
    OnClick(col.button("MouseModeButton", "Mode Mouse & Keyboard", style::kQuiet), controller, &SetController::SetMouse);
    OnClick(col.button("TouchModeButton", "Mode Layar Sentuh", style::kQuiet), controller, &SetController::SetTouch);
    OnClick(col.button("MenuExitButton", "Keluar", style::kDanger), login, &LoginRegisUI::ExitGame);
    manager.MainUI = &mainUI;
    mainUI.SetActive(false);

    auto& resolution = engine.CreateObject("ResolutionChanger").AddComponent<ResolutionChanger>();
    auto& resolutionCanvas = MakeCanvas(engine.CreateObject("ResolutionCanvas"), "Resolution", kResolutionOrder);
    resolution.switchResolutionButton =
        &MakeButton(resolutionCanvas.gameObject(), "ResolutionButton", {16, 16, 150, 38}, "Ubah Resolusi", style::kQuiet);
    return {manager, mainUI, canvas};
}

LoginRegisUI& MakeLoginScreen(Engine& engine) {
    auto& canvasObject = engine.CreateObject("LoginCanvas");
    canvasObject.AddComponent<ui::Canvas>().sortOrder = kLoginOrder;
    return canvasObject.AddComponent<LoginRegisUI>();
}

// The five panels of the login screen, on its canvas.
void BuildLoginPanels(LoginRegisUI& screen, MainMenu& menu, GameObject& changeNameForm) {
    auto& canvasObject = screen.gameObject();

    // Logged in: a small account card beside the menu panel.
    constexpr float kAccountWidth = 300, kAccountMargin = 20;
    auto& account =
        MakePanel(canvasObject, "panelAlreadyLogin", {-24, 24, kAccountWidth, 290, ui::Anchor::TopRight}, style::kCard);
    Column acc(account.gameObject(), 16, kAccountWidth - 2 * kAccountMargin);
    acc.text("AccountLabel", "Masuk sebagai", 17);
    screen.tUsername = &acc.text("tUsername", "", 22);
    screen.tUsername->richText = false;  // the account's full name, as its user typed it
    OnClick(acc.button("AccountAvatarButton", "Lanjut ke Avatar"), menu.manager, &MainMenuManager::LoadAvatarCust);
    acc.button("ChangeNameButton", "Ganti Nama", style::kQuiet)
        .onClick.Subscribe([&changeNameForm] { changeNameForm.SetActive(true); }, screen.lifetime());
    OnClick(acc.button("LogoutButton", "Logout", style::kDanger), screen, &LoginRegisUI::Logout);
    screen.panelAlreadyLogin = &account.gameObject();

    auto& init = Modal(canvasObject, "panelInit", 330);
    Column start(init, 24);
    start.title("InitTitle", "Selamat Datang");
    auto& toLogin = start.button("ShowLoginButton", "Login");
    auto& toRegister = start.button("ShowRegisterButton", "Register");
    OnClick(start.button("GuestButton", "Masuk sebagai Tamu", style::kGood), screen, &LoginRegisUI::LoginGuest);
    OnClick(start.button("ExitButton", "Keluar", style::kDanger), screen, &LoginRegisUI::ExitGame);
    screen.panelInit = init.parent();

    auto& login = Modal(canvasObject, "panelLogin", 370);
    Column lf(login, 24);
    lf.title("LoginTitle", "Login");
    screen.tEmailLogin = &lf.input("tEmailLogin", "E-mail");
    screen.tEmailLogin->contentType = ui::InputField::ContentType::Email;
    screen.tPasswordLogin = &lf.input("tPasswordLogin", "Password", true);
    screen.tInfoLogin = &lf.status("tInfoLogin");
    auto& loginButton = lf.button("LoginButton", "Login");
    OnClick(loginButton, screen, &LoginRegisUI::Login);
    SubmitsWith(login, loginButton);
    ClearedOnEdit(*screen.tInfoLogin, {screen.tEmailLogin, screen.tPasswordLogin});
    auto& loginBack = lf.button("LoginBackButton", "Kembali", style::kQuiet);
    screen.panelLogin = login.parent();

    auto& regis = Modal(canvasObject, "panelRegis", 584);
    Column rf(regis, 20);
    rf.title("RegisTitle", "Register");
    screen.tUsernameRegis = &rf.input("tUsernameRegis", "Nama pengguna");
    screen.tnipnis = &rf.input("tnipnis", "NIP / NIS");
    screen.tnamaLengkap = &rf.input("tnamaLengkap", "Nama lengkap");
    screen.tEmailRegis = &rf.input("tEmailRegis", "E-mail");
    screen.tEmailRegis->contentType = ui::InputField::ContentType::Email;
    screen.tPasswordRegis = &rf.input("tPasswordRegis", "Password", true);
    screen.tConfirmPasswordRegis = &rf.input("tConfirmPasswordRegis", "Ulangi password", true);
    screen.tInfoRegis = &rf.status("tInfoRegis");
    auto& registerButton = rf.button("RegisterButton", "Register");
    OnClick(registerButton, screen, &LoginRegisUI::Register);
    SubmitsWith(regis, registerButton);
    ClearedOnEdit(*screen.tInfoRegis, {screen.tUsernameRegis, screen.tnipnis, screen.tnamaLengkap, screen.tEmailRegis,
                                       screen.tPasswordRegis, screen.tConfirmPasswordRegis});
    auto& regisBack = rf.button("RegisBackButton", "Kembali", style::kQuiet);
    screen.panelRegis = regis.parent();

    auto& guest = Modal(canvasObject, "panelGuest", 330);
    Column gf(guest, 24);
    gf.title("GuestTitle", "Masuk sebagai Tamu");
    menu.manager._input_Name = &gf.input("_input_Name", "Nama tampilan (kosong: nama acak)");
    auto& guestEnter = gf.button("GuestEnterButton", "Masuk", style::kGood);
    OnClick(guestEnter, menu.manager, &MainMenuManager::LoadLoaderSceneGuest);
    SubmitsWith(guest, guestEnter);
    // The avatar screen shows a guest's name tag, so the name is stored first.
    gf.button("GuestAvatarButton", "Kustomisasi Avatar").onClick.Subscribe([&manager = menu.manager] {
        manager.SetPlayerName();
        manager.LoadAvatarCust();
    }, menu.manager.lifetime());
    auto& guestBack = gf.button("GuestBackButton", "Kembali", style::kQuiet);
    screen.panelGuest = guest.parent();

    OnClickShow(toLogin, *screen.panelLogin, *screen.panelInit);
    OnClickShow(toRegister, *screen.panelRegis, *screen.panelInit);
    OnClickShow(loginBack, *screen.panelInit, *screen.panelLogin);
    OnClickShow(regisBack, *screen.panelInit, *screen.panelRegis);
    OnClickShow(guestBack, *screen.panelInit, *screen.panelGuest);

    // The screen itself shows the start panel or the logged-in panel when it wakes.
    for (GameObject* panel : {screen.panelAlreadyLogin, screen.panelInit, screen.panelLogin, screen.panelRegis, screen.panelGuest})
        panel->SetActive(false);
}

// The name-change form and its success window; returns the form, which the account card opens.
GameObject& BuildNameChange(Engine& engine) {
    auto& canvasObject = engine.CreateObject("NameChangeCanvas");
    canvasObject.AddComponent<ui::Canvas>().sortOrder = kNameChangeOrder;
    auto& m = canvasObject.AddComponent<GantiNamaLengkapManager>();

    auto& form = Modal(canvasObject, "changepanel", 430);
    Column cf(form, 24);
    cf.title("ChangeTitle", "Ganti Nama Lengkap");
    m.tEmailChangeFullname = &cf.input("tEmailChangeFullname", "E-mail");
    m.tPasswordChangeFullname = &cf.input("tPasswordChangeFullname", "Password", true);
    m.tnamalengkapChangeFullname = &cf.input("tnamalengkapChangeFullname", "Nama lengkap baru");
    m.tInfoChangeFullname = &cf.status("tInfoChangeFullname");
    auto& changeButton = cf.button("ChangeFullnameButton", "Ganti");
    OnClick(changeButton, m, &GantiNamaLengkapManager::ChangeFullname);
    SubmitsWith(form, changeButton);
    ClearedOnEdit(*m.tInfoChangeFullname, {m.tEmailChangeFullname, m.tPasswordChangeFullname, m.tnamalengkapChangeFullname});
    auto& cancel = cf.button("ChangeCancelButton", "Batal", style::kQuiet);
    m.changepanel = form.parent();
    cancel.onClick.Subscribe([&m] { m.changepanel->SetActive(false); }, m.lifetime());

    auto& ok = Modal(canvasObject, "okepanel", 250);
    Column of(ok, 24);
    of.title("OkTitle", "Berhasil");
    m.okedesc = &MakeText(ok, "okedesc", {0, 76, kRowWidth, 70, ui::Anchor::Top}, "", 20, ui::TextAlign::Center);
    auto& close = MakeButton(ok, "OkCloseButton", {0, 170, kRowWidth, kRowHeight, ui::Anchor::Top}, "OK");
    m.okepanel = ok.parent();
    close.onClick.Subscribe([&m] { m.okepanel->SetActive(false); }, m.lifetime());

    m.changepanel->SetActive(false);
    m.okepanel->SetActive(false);
    return *m.changepanel;
}

}  // namespace

// The session service, kept for the whole run, with its own small loading indicator.
void BuildSessionService(Engine& engine) {
    auto& root = engine.CreateObject("AuthManager");
    root.AddComponent<ui::Canvas>().sortOrder = kSessionIndicatorOrder;
    auto& auth = root.AddComponent<AuthManager>();
    auto& indicator = MakePanel(root, "LoadingAnim", {-24, -24, 180, 44, ui::Anchor::BottomRight}, style::kCard);
    MakeText(indicator.gameObject(), "Text", Centered(0, 0, 160, 30), "Memuat...", 19, ui::TextAlign::Center);
    auth.LoadingAnim = &indicator.gameObject();
    auth.LoadingAnim->SetActive(false);
}

void BuildMenuUtama(Engine& engine) {
    BuildBackdrop(engine);
    // First, so that the screens below find the session service when they wake.
    BuildSessionService(engine);
    engine.CreateObject("SetFpsLimit").AddComponent<SetFpsLimit>();
    LoginRegisUI& login = MakeLoginScreen(engine);
    MainMenu menu = BuildMainMenu(engine, login);
    GameObject& changeNameForm = BuildNameChange(engine);
    BuildLoginPanels(login, menu, changeNameForm);
    FeedbackPrefabs(engine);
    UpdatePopupPrefab(engine, kUpdateOrder);
    // Nothing of the menu is held back from an unreleased Android build yet; the check runs so that
    // a scene object can be listed here when one is.
    engine.CreateObject("ProductionChecker").AddComponent<ProductionChecker>();
}

}  // namespace kampus::scenes
