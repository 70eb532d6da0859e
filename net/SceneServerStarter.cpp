#include "net/SceneServerStarter.h"

#include "core/DomainSetting.h"
#include "net/ServerCommandLine.h"
#include "net/ServerHeartbeat.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "protocol/Directory.h"

namespace kampus {

void SceneServerStarter::Start() {
    auto* manager = gameObject().GetComponent<net::NetworkManager>();
    if (!manager) {
        Log::Error("SceneServerStarter: no networking component on " + gameObject().name);
        return;
    }
    const auto line = ServerCommandLine::parse(engine().config().commandLine);
    const std::string scene = engine().scenes().activeSceneName();
    if (line.maxPerAddress > 0) manager->server().maxConnectionsPerAddress = line.maxPerAddress;
    if (line.maxConnections > 0) manager->server().maxConnections = line.maxConnections;
    if (!manager->server().StartConnection(line.port, std::uint16_t(line.port + 1))) {
        Log::Error("the server of " + scene + " could not listen on port " + std::to_string(line.port));
        return;
    }
    Log::Info("serving " + scene + " on UDP port " + std::to_string(manager->server().udpPort()) +
              " and WebSocket port " + std::to_string(manager->server().webSocketPort()));
    if (line.registerRoot.empty()) return;
    auto& beat = gameObject().AddComponent<ServerHeartbeat>();
    beat.registerUrl = serverDirectoryBase(HostRoots{line.registerRoot, line.registerRoot, line.registerRoot}) +
                       protocol::kRegisterServerUrl;
    beat.scene = scene;
    beat.ip = ServerHeartbeat::configuredHost();
    beat.port = std::to_string(manager->server().udpPort());
    beat.secret = ServerHeartbeat::configuredSecret();
    heartbeat_ = &beat;
}

}  // namespace kampus
