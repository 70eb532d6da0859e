// The first screen: a remembered login goes straight to the logged-in panel; everybody else logs in,
// registers an account or continues as a guest. It drives the session service and reacts to its events.
#pragma once

#include "core/AuthManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kampus {

class LoginRegisUI : public Component {
public:
    GameObject* panelLogin = nullptr;
    GameObject* panelRegis = nullptr;
    GameObject* panelInit = nullptr;
    GameObject* panelAlreadyLogin = nullptr;
    GameObject* panelGuest = nullptr;
    ui::InputField* tEmailLogin = nullptr;
    ui::InputField* tPasswordLogin = nullptr;
    ui::Text* tInfoLogin = nullptr;
    ui::Text* tUsername = nullptr;
    ui::InputField* tUsernameRegis = nullptr;
    ui::InputField* tnipnis = nullptr;
    ui::InputField* tnamaLengkap = nullptr;
    ui::InputField* tEmailRegis = nullptr;
    ui::InputField* tPasswordRegis = nullptr;
    ui::InputField* tConfirmPasswordRegis = nullptr;
    ui::Text* tInfoRegis = nullptr;

    void Login();
    void Register();
    void LoginGuest();
    void Logout();
    void ExitGame();

    void OnTokenResult(const AuthManager::TokenResponse& answer);
    void SetUsernameAndAvatar(const AuthManager::UserInfo& answer);
    void OnRegisterResult(const AuthManager::ServerResponds& answer);
    // To the logged-in panel.
    void RT();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AuthManager* auth_ = nullptr;  // the session service the handlers are subscribed to
    EventHandle tokenHandle_ = 0, userInfoHandle_ = 0, registerHandle_ = 0;
};

}  // namespace kampus
