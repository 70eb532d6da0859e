// Finds and joins the server of the world scene: asks the directory for the scene's servers (or the
// class room's one server) and tries the listed servers in turn, 1.5 s apart, until one accepts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ApiRequest.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetTypes.h"
#include "protocol/ClassRoom.h"
#include "protocol/Directory.h"

namespace kampus {

namespace net {
class NetworkManager;
}
class UpdateConnectionStatus;

class ServerInfoManager : public Component {
public:
    using ServerListInfo = protocol::ServerListInfo;

    std::string serverAddres;  // the server-directory base address
    bool debug = false;        // connect to the transport's configured address, no discovery
    net::NetworkManager* networkManager = nullptr;
    ApiRequest currentRequest;
    std::optional<ServerListInfo> serverListInfo;
    int CurentIndex = 0;
    UpdateConnectionStatus* updateConnectionStatus = nullptr;
    bool isconnecting = false;
    std::vector<GameObject*> ObjectToDestoryOnServerStart;  // kept for scene data; unused

    // The scene whose one server is found by meeting code and password instead of a list.
    static constexpr const char* kClassRoomScene = "RuangKelas";

    ServerInfoManager();

    void FetchData();
    void OnClientConnectionState(net::LocalConnectionState state);

protected:
    void Start() override;

private:
    void onServerList(const ServerListInfo& info);
    void onClassRoom(const protocol::ClassRoomInfo& info);
    Routine waitForServeData();
    Routine waitForServerDataSingelRoom();
    void subscribeConnectionState();
    void setProgressText(const std::string& text);

    EventHandle stateHandle_ = 0;
    bool subscribed_ = false;
};

}  // namespace kampus
