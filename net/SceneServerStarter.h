// Makes a headless engine the server of its world scene: listens on the command line's port (UDP,
// WebSocket on port + 1) and, with "-register URL", keeps itself listed in the server directory.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class ServerHeartbeat;

class SceneServerStarter : public Component {
public:
    // The heartbeat this server runs, or null (no "-register", or the ports could not be bound).
    ServerHeartbeat* heartbeat() const { return heartbeat_; }

protected:
    void Start() override;

private:
    ServerHeartbeat* heartbeat_ = nullptr;
};

}  // namespace kampus
