/*
 * Drives the class-room panel by posting forms to the web API and switching the panel's objects
 * when the answers arrive. Opening it takes control from the player, and closing it gives control
 * back. Creating or deleting a room posts the change and then asks for the room's state again, so
 * the display follows what the server reports. Joining looks a room up by its code and password,
 * stores both in the preferences and loads the loader scene.
 */
#include "classroom/ClassRoomPanelManager.h"

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "player/PlayerStat.h"
#include "protocol/Accounts.h"

namespace kampus {
namespace {

// Labels that were left unset are skipped.
void setText(ui::Text* t, const std::string& text) {
    if (t) t->text = text;
}
void logError(const HttpError& e) { Log::Warn("Error" + e.message); }

}  // namespace

bool ClassRoomPanelManager::isLecturer() const { return LocalPlayerIsLecturer(engine()); }

// The session's own indicator, not the class screen's: it stays in the corner over the panel.
void ClassRoomPanelManager::setLoading(bool on) {
    const AuthManager* auth = AuthManager::instance.of(engine());
    if (auth) SetShown(auth->LoadingAnim, on);
}

// Without an AuthManager the name goes out empty. The token comes from the stored preferences, not
// from the session object.
Form ClassRoomPanelManager::creatorForm() const {
    const AuthManager* auth = AuthManager::instance.of(engine());
    return {{"room_creator", auth ? auth->username : std::string()},
            {"login_token", engine().prefs().GetString("token")}};
}

void ClassRoomPanelManager::openPanel() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableControll(true, CursorLockMode::None);
    // A repeated call disables the controls again, but a panel already on display keeps its
    // buttons as they are and sends no new status request.
    if (panelmain && panelmain->activeSelf()) return;
    SetShown(panelmain, true);
    if (isLecturer()) {
        SetShown(btnCreate, true);
        SetShown(btnJoin, true);
        RefreshMyRoomStatus();
    } else {
        SetShown(btnCreate, false);
        SetShown(btnJoin, true);
    }
}

void ClassRoomPanelManager::closePanel() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
    SetShown(panelmain, false);
}

void ClassRoomPanelManager::CreateRoom() { changeMyRoom(domainSetting.CreateClassRoomUrl); }

void ClassRoomPanelManager::DeleteMyRoom() { changeMyRoom(domainSetting.DeleteClassRoomUrl); }

// The create button is hidden while the request runs, so it cannot be pressed a second time. A
// failure shows it again here; after a success RefreshMyRoomStatus does so when its own answer or
// error arrives.
void ClassRoomPanelManager::changeMyRoom(const std::string& file) {
    setLoading(true);
    SetShown(btncreateRoom, false);
    currentRequest = {domainSetting.ApiBase + file, creatorForm()};
    Api::Post<protocol::ServerResponds>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::ServerResponds& answer) {
                if (answer.result == "failed") SetShown(btncreateRoom, true);
                else RefreshMyRoomStatus();
                setLoading(false);
            },
            [this](const HttpError& e) {
                logError(e);
                SetShown(btncreateRoom, true);
                setLoading(false);
            });
}

void ClassRoomPanelManager::RefreshMyRoomStatus() {
    currentRequest = {domainSetting.ApiBase + domainSetting.GetMyClassRoomInfoUrl, creatorForm()};
    Api::Post<protocol::ClassRoomInfo>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::ClassRoomInfo& room) {
                Log::Info("done refreshing Status..");
                SetShown(btncreateRoom, true);
                if (room.result == "failed") showNoRoom();
                else showRoom(room);
            },
            [this](const HttpError& e) {
                SetShown(btncreateRoom, true);
                logError(e);
                // A request that failed is displayed like having no room, so the delete button is
                // hidden too.
                showNoRoom();
            });
}

void ClassRoomPanelManager::showNoRoom() {
    SetShown(panelcreatenoroom, true);
    SetShown(panelcreateroomavailabe, false);
    SetShown(btnDeleteRoom, false);
}

void ClassRoomPanelManager::showRoom(const protocol::ClassRoomInfo& room) {
    SetShown(panelcreatenoroom, false);
    SetShown(panelcreateroomavailabe, true);
    // An empty port means the room exists but is still launching. Its code and password are shown
    // either way, and it can already be deleted.
    setText(troomstatus, room.port.empty() ? kLaunchingStatus : kReadyStatus);
    setText(troomcode, "Room Meet Code:" + room.room_meet_code);
    setText(troompw, "Room Meet Password:" + room.room_meet_pw);
    SetShown(btnDeleteRoom, true);
}

void ClassRoomPanelManager::showJoinStatus(const char* text) {
    setText(tjoinStatus, text);
    SetShown(tjoinStatus, true);
}

// The join button stays hidden until the answer or an error arrives. An answer has three outcomes:
// refused, found but without a port yet, and ready; only the last one leaves this scene, and after
// the others the player can try again.
void ClassRoomPanelManager::TryConnectClasRoom() {
    setLoading(true);
    SetShown(btnjoinroom, false);
    // An unset input field is sent as an empty string.
    currentRequest = {domainSetting.ApiBase + domainSetting.GetClassRoomInfoUrl,
                      {{"room_meet_code", tinputCode ? tinputCode->text : std::string()},
                       {"room_meet_pw", tinputPw ? tinputPw->text : std::string()}}};
    Api::Post<protocol::ClassRoomInfo>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::ClassRoomInfo& room) {
                SetShown(btnjoinroom, true);
                setLoading(false);
                Log::Info("done getting room info..");
                if (room.result == "failed") return showJoinStatus(kJoinFailed);
                SetShown(panelcreatenoroom, false);
                SetShown(panelcreateroomavailabe, true);
                if (room.port.empty()) return showJoinStatus(kRoomStarting);
                // Stored before LoadScene is called, so the room's code, its password and the
                // target scene are in place for the scenes that follow.
                auto& prefs = engine().prefs();
                prefs.SetString("room_meet_code", room.room_meet_code);
                prefs.SetString("room_meet_pw", room.room_meet_pw);
                prefs.SetString("targetScene", "RuangKelas");
                engine().scenes().LoadScene("LoaderScene");
            },
            [this](const HttpError& e) {
                logError(e);
                setLoading(false);
                SetShown(btnjoinroom, true);
                showJoinStatus(kJoinFailed);
            });
}

}  // namespace kampus
