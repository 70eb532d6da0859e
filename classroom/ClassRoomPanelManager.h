// The class-room panel of the main world: a lecturer creates, watches and deletes their own room,
// and anybody with a room's code and password joins it through the loader scene.
#pragma once

#include <string>

#include "core/ApiRequest.h"
#include "core/DomainSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/ClassRoom.h"

namespace kampus {

class ClassRoomPanelManager : public Component {
public:
    GameObject* panelmain = nullptr;
    GameObject* panelCreate = nullptr;  // the create and join pages, switched by the layout
    GameObject* panelJoin = nullptr;
    GameObject* panelcreatenoroom = nullptr;
    GameObject* panelcreateroomavailabe = nullptr;
    GameObject* loadingicon = nullptr;  // placed by the layout; the operations leave it alone
    ui::Button* btnCreate = nullptr;    // lecturers only
    ui::Button* btnJoin = nullptr;
    ui::Button* btncreateRoom = nullptr;
    ui::Button* btnjoinroom = nullptr;
    ui::Button* btnDeleteRoom = nullptr;
    ui::Text* troomcode = nullptr;
    ui::Text* troompw = nullptr;
    ui::Text* troomstatus = nullptr;
    ui::Text* tjoinStatus = nullptr;
    ui::InputField* tinputCode = nullptr;
    ui::InputField* tinputPw = nullptr;
    ApiRequest currentRequest;

    DomainSetting domainSetting = DomainSetting::fromSettings();

    void openPanel();
    void closePanel();
    void CreateRoom();
    void DeleteMyRoom();
    void RefreshMyRoomStatus();
    void TryConnectClasRoom();

    static constexpr const char* kLaunchingStatus = "Room Status:Launching Please Wait 1-5 Minute!";
    static constexpr const char* kReadyStatus = "Room Status:Ready To Join!";
    static constexpr const char* kJoinFailed = "<color=red>Failed To Join Room!</color>";
    static constexpr const char* kRoomStarting = "<color=yellow>This Room Is Starting,Please Wait!</color>";

private:
    bool isLecturer() const;
    void setLoading(bool on);
    // The fields of create, delete and the own-room request: the signed-in lecturer's name and token.
    Form creatorForm() const;
    // Create and delete share their steps: only the request differs.
    void changeMyRoom(const std::string& file);
    void showRoom(const protocol::ClassRoomInfo& room);
    void showNoRoom();
    void showJoinStatus(const char* text);
};

}  // namespace kampus
