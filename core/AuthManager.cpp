#include "core/AuthManager.h"

#include "core/DeviceAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void AuthManager::Awake() {
    if (instance) {
        // The first one created stays for the whole run; later copies vanish with their object.
        duplicate_ = true;
        gameObject().Destroy();
        return;
    }
    gameObject().DontDestroyOnLoad();
    instance = this;
}

void AuthManager::OnDestroy() {
    if (!duplicate_ && instance.get() == this) instance = nullptr;
}

bool AuthManager::CheckIsSaveLoginInfo() { return !Engine::Current().prefs().GetString("token", "").empty(); }

void AuthManager::setLoading(bool on) {
    if (LoadingAnim) LoadingAnim->SetActive(on);
}

void AuthManager::logError(const HttpError& e) { Log::Info("Error" + e.message); }

template <class R, class OnAnswer>
void AuthManager::post(const std::string& file, Form form, OnAnswer onAnswer) {
    setLoading(true);
    currentRequest = {endpoint(file), std::move(form)};
    Api::Post<R>(currentRequest.uri, currentRequest.form)
        .Then(*this, onAnswer, [this](const HttpError& e) {
            logError(e);
            setLoading(false);
        });
}

void AuthManager::GetLoginToken(const std::string& email, const std::string& password) {
    post<TokenResponse>(domainSetting.TokenUrl, {{"email", email}, {"password", password}},
                        [this](const TokenResponse& r) {
                            onTokenResult.Invoke(r);
                            setLoading(false);
                        });
}

void AuthManager::Register(const std::string& email, const std::string& password, const std::string& user,
                           const std::string& nipnis, const std::string& fullName) {
    post<ServerResponds>(domainSetting.RegisterUrl,
                         {{"email", email},
                          {"password", password},
                          {"username", user},
                          {"nip_nis", nipnis},
                          {"nama_lengkap", fullName}},
                         [this](const ServerResponds& r) {
                             onUserRegister.Invoke(r);
                             setLoading(false);
                         });
}

void AuthManager::ChangeFullname(const std::string& email, const std::string& password, const std::string& fullName) {
    post<ServerResponds>("changefullnameuser.php", {{"email", email}, {"password", password}, {"fullname", fullName}},
                         [this](const ServerResponds& r) {
                             onUserChangefullname.Invoke(r);
                             setLoading(false);
                         });
}

void AuthManager::GetUserInfo(const std::string& token) {
    const std::string loginAtCall = engine().prefs().GetString("token");
    post<UserInfo>(domainSetting.UserInfoUrl, {{"token", token}}, [this, loginAtCall](const UserInfo& r) {
        if (engine().prefs().GetString("token") != loginAtCall) {
            // A logout or another login came first: this answer must not bring the old account back.
            Log::Info("ignored user information of an earlier login");
            setLoading(false);
            return;
        }
        onGetUserInfoResult.Invoke(r);
        setLoading(false);
        Prefs& prefs = engine().prefs();
        // Another user than the one before (or nobody): the look on this machine is not theirs. The
        // same account keeps its device copy, which may be newer than an answer already on its way.
        if (r.id != prefs.GetString("id")) SetDeviceAvatar(prefs, r.user_avatar);
        prefs.SetString("id", r.id);
        username = r.username;
        fullname = r.nama_lengkap;
        avatar_data = r.user_avatar;
        isGuest = false;
    });
}

void AuthManager::SaveAvatar(const std::string& avatarData, const std::string& token) {
    Log::Info(avatarData);
    // The account's look from now on, also for the avatar screen opened again in this run.
    avatar_data = avatarData;
    currentRequest = {endpoint(domainSetting.SaveAvatarUrl), {{"token", token}, {"avatar_data", avatarData}}};
    Api::PostRaw(currentRequest.uri, currentRequest.form).Catch(*this, [this](const HttpError& e) { logError(e); });
}

}  // namespace kampus
