/*
 * Switches the status screens as the client's connection state changes. Start subscribes
 * CheckStatus, which shows the connecting view, starts ShowMainAfterStart or calls
 * showDisconnectView. isCanConnectBefore remembers that a connection was once made and is not
 * cleared again here, while connectionStands_ follows the current one. Reconnecting means loading
 * the active scene again, not reviving the old connection.
 */
#include "net/UpdateConnectionStatus.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"

namespace kampus {
void UpdateConnectionStatus::Start() {
    manager = net::NetworkManager::Find(engine());
    if (!manager) {
        Log::Warn("UpdateConnectionStatus: the scene has no networking manager");
        return;
    }
    manager->client().onClientConnectionState.Subscribe([this](net::LocalConnectionState s) { CheckStatus(s); },
                                                        lifetime());
}

void UpdateConnectionStatus::CheckStatus(net::LocalConnectionState state) {
    using S = net::LocalConnectionState;
    switch (state) {
        case S::Starting:
            SetShown(mainUI, false);
            SetShown(statusUI, true);
            SetShown(startingUI, true);
            SetShown(disconnectUI, false);
            break;
        case S::Started:
            isCanConnectBefore = true;
            // Set before the routine starts, because the routine checks it after 0.5 s: a stop 0.2
            // s after the start clears it, and the routine then ends without showing the game's
            // interface.
            connectionStands_ = true;
            StartRoutine(ShowMainAfterStart());
            break;
        case S::Stopped: {
            connectionStands_ = false;
            // A first attempt that fails keeps the connecting view (discovery goes on trying), unless
            // the server refused this client: then the user must see why.
            const std::string refusal = manager ? manager->client().refusal() : std::string();
            if (!isCanConnectBefore && refusal.empty()) break;
            showDisconnectView(refusal);
            break;
        }
        case S::Stopping: break;
    }
}

void UpdateConnectionStatus::ShowRoomGone() { showDisconnectView(kRoomGoneMessage); }

void UpdateConnectionStatus::showDisconnectView(const std::string& message) {
    // An empty message, as after an ordinary loss, leaves the text already in the label.
    if (!message.empty() && disconnectMessage) disconnectMessage->text = message;
    if (!Platform::IsAndroid()) {
        engine().screen().cursorLock = CursorLockMode::None;
        engine().screen().cursorVisible = true;
    }
    SetShown(mainCanvas, true);
    // ShowMainAfterStart hid statusUI once the game was on, so it has to be shown again along with
    // the disconnect view.
    SetShown(statusUI, true);
    SetShown(startingUI, false);
    SetShown(disconnectUI, true);
}

Routine UpdateConnectionStatus::ShowMainAfterStart() {
    co_await Wait(kShowGameDelay);
    // Lost during the wait: the disconnect view is up and must stay.
    if (!connectionStands_) co_return;
    SetShown(mainUI, true);
    SetShown(statusUI, false);
}

void UpdateConnectionStatus::GoToMainMenu() { engine().scenes().LoadScene(0); }

void UpdateConnectionStatus::Reconnect() { engine().scenes().LoadScene(engine().scenes().activeSceneName()); }

void UpdateConnectionStatus::ReconnectClassroom() {
    Log::Info("Calling Reset");
    // The reset hook is optional; with or without it the scene reloads 0.3 s later.
    if (resetWhiteboard) resetWhiteboard();
    StartRoutine(ReloadAfterReset());
}

Routine UpdateConnectionStatus::ReloadAfterReset() {
    co_await Wait(kClassroomReloadDelay);
    Reconnect();
}

}  // namespace kampus
