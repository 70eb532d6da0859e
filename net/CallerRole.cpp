/*
 * Answers questions about a caller by going from the connection id to the server's player object
 * and its PlayerStat. The two Caller functions first get the server through serverOf, then hand
 * over to the connection versions. Any missing link on the way gives null or false, so the answer
 * is a refusal when in doubt.
 */
#include "net/CallerRole.h"

#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "player/PlayerStat.h"
#include "protocol/Accounts.h"

namespace kampus {
namespace {

const net::ServerManager* serverOf(const net::NetworkBehaviour& handler) {
    // Outside a call's handler CallerId gives kNoConnection, so both checks are needed before
    // there is a caller to judge.
    if (!handler.IsServer() || handler.CallerId() == net::kNoConnection) return nullptr;
    auto* manager = handler.networkManager();
    return manager ? &manager->server() : nullptr;
}

}  // namespace

PlayerStat* PlayerOfConnection(const net::ServerManager& server, int connectionId) {
    if (connectionId == net::kNoConnection) return nullptr;
    net::NetworkObject* object = server.playerObject(connectionId);
    return object ? object->gameObject().GetComponent<PlayerStat>() : nullptr;
}

bool IsLecturerConnection(const net::ServerManager& server, int connectionId) {
    const PlayerStat* stat = PlayerOfConnection(server, connectionId);
    return stat && stat->_playerRole.value() == protocol::kRoleLecturer;
}

bool IsPlayerOfConnection(const net::ServerManager& server, int connectionId, const net::NetworkObject* player) {
    // The null test on player comes first because a connection without a player object also yields
    // null, and the two nulls would compare equal.
    return player && connectionId != net::kNoConnection && server.playerObject(connectionId) == player;
}

bool CallerIsLecturer(const net::NetworkBehaviour& handler) {
    const auto* server = serverOf(handler);
    return server && IsLecturerConnection(*server, handler.CallerId());
}

bool IsCallersOwnPlayer(const net::NetworkBehaviour& handler, const net::ObjectRef& player) {
    const auto* server = serverOf(handler);
    return server && IsPlayerOfConnection(*server, handler.CallerId(), player.get());
}

}  // namespace kampus
