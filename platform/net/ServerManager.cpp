/*
 * Runs at most one ServerSession at a time and stands in front of it for the rest of the engine.
 * Starting checks the settings, builds a session and keeps it once its listeners are up; stopping
 * shuts it down and drops it. Whether session_ is set is the whole started state, and without one
 * the queries answer zero, empty, false or null.
 */
#include "platform/net/ServerManager.h"

#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/ServerSession.h"

namespace kampus::net {

ServerManager::ServerManager(NetworkManager& manager) : manager_(manager) {}
ServerManager::~ServerManager() = default;

bool ServerManager::StartConnection(std::uint16_t udpPort) {
    // The sum is an int cut back to 16 bits: 7770 gives 7771, while 65535 wraps to 0, which means
    // no WebSocket.
    return StartConnection(udpPort, std::uint16_t(udpPort + 1));
}

bool ServerManager::StartConnection(std::uint16_t udpPort, std::uint16_t wsPort) {
    if (session_) return false;
    if (manager_.client().state() != LocalConnectionState::Stopped) {
        Log::Warn("server not started: this engine runs a client");
        return false;
    }
    if (maxConnections < 1 || maxConnections > kMaxServerConnections) {
        Log::Error("server not started: maxConnections must be 1 to " + std::to_string(kMaxServerConnections) +
                   ", not " + std::to_string(maxConnections));
        return false;
    }
    // Held in a local until start() succeeds, so a failed start leaves session_ null.
    // OnStartServer handlers run inside start(), while started() still answers false.
    auto session = std::make_unique<ServerSession>(manager_, *this);
    if (!session->start(udpPort, wsPort)) return false;
    session_ = std::move(session);
    return true;
}

void ServerManager::StopConnection() {
    if (!session_) return;
    // Stopped before the reset, so disconnect handlers raised by stop() can still query the
    // session through this class.
    session_->stop();
    session_.reset();
}

bool ServerManager::started() const { return session_ != nullptr; }
int ServerManager::clientCount() const { return session_ ? session_->clientCount() : 0; }
std::vector<int> ServerManager::clientIds() const { return session_ ? session_->clientIds() : std::vector<int>{}; }
bool ServerManager::hasClient(int id) const { return session_ && session_->hasClient(id); }
NetworkObject* ServerManager::playerObject(int id) const { return session_ ? session_->playerObject(id) : nullptr; }

void ServerManager::Kick(int connectionId) {
    if (session_) session_->kick(connectionId, "kicked by the server");
}

std::uint16_t ServerManager::udpPort() const { return session_ ? session_->udpPort() : 0; }
std::uint16_t ServerManager::webSocketPort() const { return session_ ? session_->webSocketPort() : 0; }
ServerStatus ServerManager::status() const { return session_ ? session_->status() : ServerStatus{}; }

}  // namespace kampus::net
