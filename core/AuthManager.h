// The one object that knows who is using the client: logs in, registers, changes the full name,
// saves the avatar, fetches the user's information and remembers it for the whole run.
#pragma once

#include <string>

#include "core/ApiRequest.h"
#include "core/DomainSetting.h"
#include "platform/engine/EngineStatic.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "protocol/Accounts.h"

namespace kampus {

class AuthManager : public Component {
public:
    using TokenResponse = protocol::TokenResponse;
    using UserInfo = protocol::UserInfo;
    using ServerResponds = protocol::ServerResponds;

    DomainSetting domainSetting = DomainSetting::fromSettings();
    static inline EngineStatic<AuthManager*> instance;
    Event<const TokenResponse&> onTokenResult;
    Event<const UserInfo&> onGetUserInfoResult;
    Event<const ServerResponds&> onUserRegister;
    Event<const ServerResponds&> onUserChangefullname;
    GameObject* LoadingAnim = nullptr;
    bool isGuest = false;
    std::string username;
    std::string avatar_data;
    std::string fullname;
    ApiRequest currentRequest;

    void GetLoginToken(const std::string& email, const std::string& password);
    void Register(const std::string& email, const std::string& password, const std::string& username,
                  const std::string& nipnis, const std::string& fullname);
    void ChangeFullname(const std::string& email, const std::string& password, const std::string& fullname);
    void GetUserInfo(const std::string& token);
    void SaveAvatar(const std::string& avatar_data, const std::string& token);
    // A remembered login: a non-empty stored "token".
    static bool CheckIsSaveLoginInfo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string endpoint(const std::string& file) const { return domainSetting.ApiBase + file; }
    void setLoading(bool on);
    void logError(const HttpError& e);
    template <class R, class OnAnswer>
    void post(const std::string& file, Form form, OnAnswer onAnswer);
    bool duplicate_ = false;
};

}  // namespace kampus
