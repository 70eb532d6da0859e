// Makes a headless engine the server of its world scene: listens on the command line's port (UDP,
// WebSocket on port + 1) and, with "-register URL", keeps itself listed in the server directory. With
// "-room CODE" it is that class room's server: it announces the room and reports its attendance.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class RoomAttendance;
class ServerHeartbeat;

class SceneServerStarter : public Component {
public:
    // The heartbeat this server runs, or null (no "-register", or the ports could not be bound).
    ServerHeartbeat* heartbeat() const { return heartbeat_; }
    // The attendance reports of a room's server, or null (not a room, or no heartbeat).
    RoomAttendance* attendance() const { return attendance_; }

protected:
    void Start() override;

private:
    ServerHeartbeat* heartbeat_ = nullptr;
    RoomAttendance* attendance_ = nullptr;
};

}  // namespace kampus
