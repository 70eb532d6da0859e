// Drives the world scene's status screens from the client's connection state: the connecting view
// while joining, the game's interface once connected, the disconnect view after a lost connection.
#pragma once

#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetTypes.h"
#include "platform/ui/Text.h"

namespace kampus {

namespace net {
class NetworkManager;
}
class WhiteboardManager;

class UpdateConnectionStatus : public Component {
public:
    net::NetworkManager* manager = nullptr;
    GameObject* disconnectUI = nullptr;
    ui::Text* disconnectMessage = nullptr;  // shows the server's reason when it refused this client
    GameObject* startingUI = nullptr;  // its first child carries the progress text
    GameObject* mainUI = nullptr;
    GameObject* statusUI = nullptr;
    GameObject* mainCanvas = nullptr;
    bool isCanConnectBefore = false;
    WhiteboardManager* whiteboardManager = nullptr;
    // Drops the whiteboard's pending file-picker subscription; the class-room scene wires it to
    // whiteboardManager->ResetOP().
    std::function<void()> resetWhiteboard;

    static constexpr double kShowGameDelay = 0.5;
    static constexpr double kClassroomReloadDelay = 0.3;
    static constexpr const char* kRoomGoneMessage = "Ruang kelas ini sudah ditutup atau tidak ditemukan";

    void CheckStatus(net::LocalConnectionState state);
    // The class room this client was sent to is not there (ended, deleted, or a wrong code): there is
    // nothing to wait for, so the disconnect view offers the way back at once.
    void ShowRoomGone();
    void GoToMainMenu();
    void Reconnect();
    void ReconnectClassroom();

protected:
    void Start() override;

private:
    Routine ShowMainAfterStart();
    Routine ReloadAfterReset();
    void showDisconnectView(const std::string& message);

    bool connectionStands_ = false;
};

}  // namespace kampus
