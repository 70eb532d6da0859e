/*
 * Starts and ends the client's session and queues its state changes for listeners. A session lives
 * in session_ while in use, then moves to retired_ until destroyRetired frees it. setState changes
 * the state at once, but listeners hear of it in raisePendingStates.
 */
#include "platform/net/ClientManager.h"

#include "platform/log/Log.h"
#include "platform/net/ClientSession.h"
#include "platform/net/NetworkManager.h"

namespace kampus::net {

ClientManager::ClientManager(NetworkManager& manager) : manager_(manager) {}
// Defined here because the unique_ptr members need the complete ClientSession type to delete it.
ClientManager::~ClientManager() = default;

bool ClientManager::StartConnection() {
    if (state_ != LocalConnectionState::Stopped) return false;
    if (manager_.IsServer()) {
        Log::Warn("client not started: this engine runs the server");
        return false;
    }
    setState(LocalConnectionState::Starting);
    bytesSent_ = bytesReceived_ = 0;
    refusal_.clear();
    auto session = std::make_unique<ClientSession>(manager_, *this);
    if (!session->start()) {
        Log::Warn("could not start connecting to " + address_);
        setState(LocalConnectionState::Stopped);
        return false;
    }
    session_ = std::move(session);
    return true;
}

void ClientManager::StopConnection() {
    if (state_ == LocalConnectionState::Stopped || !session_) return;
    const bool stood = started();
    session_->stop();
    connectionId_ = kNoConnection;
    manager_.timeManager().resetRoundTrip();
    // An attempt that was still Starting goes straight to Stopped.
    if (stood) setState(LocalConnectionState::Stopping);
    setState(LocalConnectionState::Stopped);
    retireSession();
}

void ClientManager::RequestServerStatus() {
    if (session_) session_->requestStatus();
}

void ClientManager::setState(LocalConnectionState s) {
    state_ = s;
    pendingStates_.push_back(s);
}

void ClientManager::raisePendingStates() {
    // A listener may start a new attempt while we raise; its states queue up behind these.
    while (!pendingStates_.empty()) {
        const auto s = pendingStates_.front();
        // Removed before the listeners run, since they may append to this vector and move its
        // storage.
        pendingStates_.erase(pendingStates_.begin());
        onClientConnectionState.Invoke(s);
    }
}

void ClientManager::destroyRetired() { retired_.reset(); }

void ClientManager::retireSession() {
    // Without the check, a second call would move null into retired_ and destroy a session that
    // may still be running.
    if (session_) retired_ = std::move(session_);
}

}  // namespace kampus::net
