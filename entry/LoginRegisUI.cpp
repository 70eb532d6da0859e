/*
 * Switches the entry panels according to the session state. Form methods check their fields and
 * call the session service, whose answers return through the three events subscribed in Awake. A
 * login stores the token, asks for the user's details and shows the logged-in panel at once; a
 * failed details answer then undoes that. The stored token is the state shared by login, restart
 * and logout.
 */
#include "entry/LoginRegisUI.h"

#include "core/DeviceAvatar.h"
#include "entry/FormText.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

using entry::setShown;
using entry::showInfo;
using entry::textOf;

void LoginRegisUI::Awake() {
    auth_ = AuthManager::instance.of(engine());
    // The logged-in panel appears before the remembered token has been confirmed;
    // SetUsernameAndAvatar takes it back if the lookup fails.
    if (AuthManager::CheckIsSaveLoginInfo() && auth_) {
        auth_->GetUserInfo(engine().prefs().GetString("token"));
        setShown(panelAlreadyLogin, true);
    } else {
        setShown(panelInit, true);
    }
    if (!auth_) {
        Log::Warn("LoginRegisUI: no session service in the scene");
        return;
    }
    tokenHandle_ = auth_->onTokenResult.Subscribe([this](const auto& r) { OnTokenResult(r); }, lifetime());
    userInfoHandle_ = auth_->onGetUserInfoResult.Subscribe([this](const auto& r) { SetUsernameAndAvatar(r); }, lifetime());
    registerHandle_ = auth_->onUserRegister.Subscribe([this](const auto& r) { OnRegisterResult(r); }, lifetime());
}

void LoginRegisUI::OnDestroy() {
    // The session service outlives the screen, except when the whole program goes down first.
    if (!auth_ || AuthManager::instance.of(engine()) != auth_) return;
    auth_->onTokenResult.Unsubscribe(tokenHandle_);
    auth_->onGetUserInfoResult.Unsubscribe(userInfoHandle_);
    auth_->onUserRegister.Unsubscribe(registerHandle_);
}

// Checks stop at the first empty field, so one message shows at a time and nothing is sent.
void LoginRegisUI::Login() {
    if (textOf(tEmailLogin).empty()) return showInfo(tInfoLogin, "Enter Email!");
    if (textOf(tPasswordLogin).empty()) return showInfo(tInfoLogin, "Enter Password!");
    if (auth_) auth_->GetLoginToken(textOf(tEmailLogin), textOf(tPasswordLogin));
}

void LoginRegisUI::OnTokenResult(const AuthManager::TokenResponse& answer) {
    if (answer.result != protocol::kSucces) return showInfo(tInfoLogin, answer.message);
    // Stored before the details are requested, so that a failed lookup, which clears the token,
    // has the last word.
    engine().prefs().SetString("token", answer.token);
    if (auth_) auth_->GetUserInfo(answer.token);
    RT();
}

void LoginRegisUI::RT() {
    Log::Info("e3");
    setShown(panelInit, false);
    Log::Info("e4");
    setShown(panelAlreadyLogin, true);
    Log::Info("e5");
    setShown(panelLogin, false);
    Log::Info("e6");
}

// Handles the answer for both a fresh login and a remembered one. Any result but success returns
// to the first panel and drops the token.
void LoginRegisUI::SetUsernameAndAvatar(const AuthManager::UserInfo& answer) {
    if (answer.result == protocol::kSucces) {
        if (tUsername) tUsername->text = answer.nama_lengkap;
        return;
    }
    setShown(panelAlreadyLogin, false);
    setShown(panelInit, true);
    engine().prefs().SetString("token", "");
}

void LoginRegisUI::Register() {
    // These references stay valid for fields that are not wired, since textOf then returns a
    // static empty string.
    const std::string& email = textOf(tEmailRegis);
    const std::string& password = textOf(tPasswordRegis);
    const std::string& username = textOf(tUsernameRegis);
    const std::string& nipnis = textOf(tnipnis);
    const std::string& fullname = textOf(tnamaLengkap);
    if (email.empty()) return showInfo(tInfoRegis, "Enter Email!");
    if (password.empty()) return showInfo(tInfoRegis, "Enter Password!");
    if (username.empty()) return showInfo(tInfoRegis, "Enter Username!");
    // Compared after the empty check, so two blank password fields report a missing password
    // rather than passing as equal.
    if (password != textOf(tConfirmPasswordRegis)) return showInfo(tInfoRegis, "Password Confirmation Must Same!");
    if (nipnis.empty()) return showInfo(tInfoRegis, "Enter NIP / NIS!");
    if (fullname.empty()) return showInfo(tInfoRegis, "Enter Full Name!");
    if (auth_) auth_->Register(email, password, username, nipnis, fullname);
}

void LoginRegisUI::OnRegisterResult(const AuthManager::ServerResponds& answer) {
    Log::Info(answer.result);
    // Registration is compared with kSuccess, while the token and user answers use kSucces; they
    // are separate constants, so keep each with its own answer type.
    if (answer.result != protocol::kSuccess) return showInfo(tInfoRegis, answer.message);
    // Written to the login form's status line, because that is the panel the user sees next.
    showInfo(tInfoLogin, "<color=green>Succesfull Register!</color>");
    setShown(panelInit, true);
    setShown(panelRegis, false);
    setShown(panelLogin, true);
    // The new account logs in next: its e-mail is already there, the password is typed next.
    if (tEmailLogin && tEmailRegis) tEmailLogin->text = tEmailRegis->text;
    if (tPasswordLogin) tPasswordLogin->focused = true;
}

void LoginRegisUI::LoginGuest() {
    if (auth_) auth_->isGuest = true;
    // A guest plays in the guest look kept on this machine, not in the last account's.
    Prefs& prefs = engine().prefs();
    // With no guest look stored yet, GetString is given no default of its own here, and its result
    // is passed on as it is.
    SetDeviceAvatar(prefs, prefs.GetString("PlayerAvatarDataGuest"));
    setShown(panelInit, false);
    setShown(panelGuest, true);
}

// Clears the token and id on this device and returns to the first panel; no request goes to the
// session service.
void LoginRegisUI::Logout() {
    engine().prefs().SetString("token", "");
    engine().prefs().SetString("id", "");
    SetDeviceAvatar(engine().prefs(), "");  // the account's look leaves the machine with it
    setShown(panelAlreadyLogin, false);
    setShown(panelInit, true);
}

void LoginRegisUI::ExitGame() { engine().Quit(); }

}  // namespace kampus
