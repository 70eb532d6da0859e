/*
 * Asks the directory where to connect and drives the client's attempts. Start uses the configured
 * address (debug) or calls FetchData, which posts either the class room form or the scene form. A
 * server list goes through onServerList to waitForServeData, and when an attempt stops
 * OnClientConnectionState starts that routine again with the next index. A class room gets a
 * single attempt through waitForServerDataSingelRoom. The list attempts share isconnecting, which
 * marks one as under way, and CurentIndex, the entry being tried.
 */
#include "net/ServerInfoManager.h"

#include "core/DomainSetting.h"
#include "net/ServerCommandLine.h"
#include "net/UpdateConnectionStatus.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/ui/Text.h"
#include "protocol/Accounts.h"

namespace kampus {
namespace {
// Seconds waited before a discovered server is tried, the first one included; the debug connection
// starts without it.
constexpr double kAttemptDelay = 1.5;

// A failed directory request ends here with a log line: no routine is started, so discovery rests
// until FetchData is called again.
void logError(const HttpError& e) { Log::Info("Error" + e.message); }
}  // namespace

ServerInfoManager::ServerInfoManager() : serverAddres(serverDirectoryBase(HostRoots::fromSettings())) {}

void ServerInfoManager::Start() {
    if (!networkManager) networkManager = net::NetworkManager::Find(engine());
    if (!networkManager) {
        Log::Warn("ServerInfoManager: the scene has no networking manager");
        return;
    }
    if (debug) {
        Log::Info("Startting Connection");
        networkManager->client().StartConnection();
        return;
    }
    FetchData();
}

void ServerInfoManager::FetchData() {
    auto& prefs = engine().prefs();
    if (engine().scenes().activeSceneName() == kClassRoomScene) {
        currentRequest = {serverAddres + protocol::kGetClassRoomAddrUrl,
                          {{"room_meet_code", prefs.GetString("room_meet_code", "")},
                           {"room_meet_pw", prefs.GetString("room_meet_pw", "")}}};
        Api::Post<protocol::ClassRoomInfo>(currentRequest.uri, currentRequest.form)
            .Then(*this, [this](const protocol::ClassRoomInfo& info) { onClassRoom(info); }, logError);
        return;
    }
    currentRequest = {serverAddres + protocol::kGetServerAddrUrl, {{"scene", engine().scenes().activeSceneName()}}};
    Api::Post<ServerListInfo>(currentRequest.uri, currentRequest.form)
        .Then(*this, [this](const ServerListInfo& info) { onServerList(info); }, logError);
}

void ServerInfoManager::onServerList(const ServerListInfo& info) {
    if (info.result == protocol::kFailed) {
        Log::Info("No Server Found!");
        return;
    }
    Log::Info("done Getting info..");
    // Kept in the member because the routine reads the list after its wait, and again on later
    // attempts, when this callback has long returned.
    serverListInfo = info;
    StartRoutine(waitForServeData());
}

Routine ServerInfoManager::waitForServeData() {
    co_await Wait(kAttemptDelay);
    // If two routines wait at once, the first to wake sets isconnecting and the other ends here,
    // so one attempt runs at a time.
    if (isconnecting) co_return;
    isconnecting = true;
    setProgressText("Connecting Server " + std::to_string(CurentIndex));
    const auto& list = serverListInfo->address_list;
    if (CurentIndex < 0 || std::size_t(CurentIndex) >= list.size()) {
        // Nothing to try: the attempt stays "under way", so no further server is tried.
        Log::Info("Error no server entry " + std::to_string(CurentIndex));
        co_return;
    }
    const auto& entry = list[std::size_t(CurentIndex)];
    std::uint16_t port = 0;
    if (!ParsePort(entry.port, port)) {
        Log::Info("Error port is not a number from 0 to 65535: " + entry.port);
        co_return;
    }
    auto& client = networkManager->client();
    client.SetClientAddress(entry.ip);
    client.SetPort(port);
    Log::Info("Starting Connection To Server No:" + std::to_string(CurentIndex));
    client.StartConnection();
    subscribeConnectionState();
}

void ServerInfoManager::onClassRoom(const protocol::ClassRoomInfo& info) {
    Log::Info(info.ip);
    std::uint16_t port = 0;
    if (!ParsePort(info.port, port)) {
        Log::Info("Error class room port is not a number from 0 to 65535: " + info.port);
        // A room that is gone never comes back under this code: waiting on the connecting view
        // would leave the user without a way out.
        if (info.result == protocol::kFailed)
            if (auto* status = engine().FindObjectOfType<UpdateConnectionStatus>(true)) status->ShowRoomGone();
        return;
    }
    // Address and port are set before the wait, so the routine only has to start the connection.
    // This path does not set isconnecting, so a stop brings no retry.
    networkManager->client().SetClientAddress(info.ip);
    networkManager->client().SetPort(port);
    StartRoutine(waitForServerDataSingelRoom());
}

Routine ServerInfoManager::waitForServerDataSingelRoom() {
    co_await Wait(kAttemptDelay);
    networkManager->client().StartConnection();
    subscribeConnectionState();
}

void ServerInfoManager::subscribeConnectionState() {
    // One subscription serves every attempt; a second one would see each stop twice.
    if (subscribed_) return;
    subscribed_ = true;
    stateHandle_ = networkManager->client().onClientConnectionState.Subscribe(
        [this](net::LocalConnectionState s) { OnClientConnectionState(s); }, lifetime());
}

void ServerInfoManager::OnClientConnectionState(net::LocalConnectionState state) {
    using S = net::LocalConnectionState;
    if (state == S::Started) {
        // Once connected, discovery is over: without the subscription, a later loss does not send
        // the client on to another server.
        networkManager->client().onClientConnectionState.Unsubscribe(stateHandle_);
        subscribed_ = false;
        return;
    }
    // Only a stop during a list attempt moves on; clearing isconnecting below lets the next
    // routine pass its own check.
    if (state != S::Stopped || !isconnecting) return;
    isconnecting = false;
    // A server of another build refuses every attempt alike: going on to the next would hide why.
    if (!networkManager->client().refusal().empty()) return;
    // The index wraps round: with three servers, a stop at index 2 gives 3, which is not below 3,
    // so index 0 is next.
    ++CurentIndex;
    const int count = serverListInfo ? int(serverListInfo->address_list.size()) : 0;
    if (CurentIndex >= count) CurentIndex = 0;
    StartRoutine(waitForServeData());
}

// The text sits on the first child of startingUI; a missing link on the way there leaves the
// screen unchanged.
void ServerInfoManager::setProgressText(const std::string& text) {
    if (!updateConnectionStatus || !updateConnectionStatus->startingUI) return;
    auto* starting = updateConnectionStatus->startingUI;
    if (starting->childCount() == 0) return;
    if (auto* t = starting->child(0).GetComponent<ui::Text>()) t->text = text;
}

}  // namespace kampus
