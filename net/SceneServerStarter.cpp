/*
 * Start does all the work in a fixed order: read the command line, apply the limits, open the
 * ports, then add the heartbeat and, for a room, the attendance reports. Each stage returns early
 * when its condition fails, so the later components exist only on a server that is really
 * listening. They are added to the same object, where RoomAttendance finds the networking
 * component it needs.
 */
#include "net/SceneServerStarter.h"

#include "core/DomainSetting.h"
#include "net/RoomAttendance.h"
#include "net/ServerCommandLine.h"
#include "net/ServerHeartbeat.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "protocol/ClassRoom.h"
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
    // Zero means no limit was given and leaves the manager's own value. Both limits are set before
    // listening starts, so they hold from the first connection.
    if (line.maxPerAddress > 0) manager->server().maxConnectionsPerAddress = line.maxPerAddress;
    if (line.maxConnections > 0) manager->server().maxConnections = line.maxConnections;
    if (!manager->server().StartConnection(line.port, std::uint16_t(line.port + 1))) {
        Log::Error("the server of " + scene + " could not listen on port " + std::to_string(line.port));
        return;
    }
    Log::Info("serving " + scene + " on UDP port " + std::to_string(manager->server().udpPort()) +
              " and WebSocket port " + std::to_string(manager->server().webSocketPort()));
    if (line.registerRoot.empty()) {
        if (!line.room.empty()) Log::Warn("room " + line.room + " has no -register address: nobody can find it");
        return;
    }
    // All three host roots are the same, so the directory address comes from the registered root
    // whichever of them is used.
    const std::string directory =
        serverDirectoryBase(HostRoots{line.registerRoot, line.registerRoot, line.registerRoot});
    auto& beat = gameObject().AddComponent<ServerHeartbeat>();
    // The room code decides both the address here and the fields of the form in ServerHeartbeat,
    // so the two must agree.
    beat.registerUrl = directory + (line.room.empty() ? protocol::kRegisterServerUrl : protocol::kRegisterRoomServerUrl);
    beat.scene = scene;
    beat.room = line.room;
    // A function rather than a number, so each announcement carries the count of that moment.
    beat.players = [manager] { return manager->server().clientCount(); };
    beat.ip = ServerHeartbeat::configuredHost();
    // Takes the port the server reports after binding, not the one that was asked for.
    beat.port = std::to_string(manager->server().udpPort());
    // Must be set before the heartbeat's Start runs, which gives up on an empty secret.
    beat.secret = ServerHeartbeat::configuredSecret();
    heartbeat_ = &beat;
    if (line.room.empty() || beat.secret.empty()) return;  // without the secret kampus-api takes no report
    auto& attendance = gameObject().AddComponent<RoomAttendance>();
    attendance.attendanceUrl = directory + protocol::kRoomAttendanceUrl;
    attendance.room = line.room;
    attendance.secret = beat.secret;
    attendance_ = &attendance;
}

}  // namespace kampus
