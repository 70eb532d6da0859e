/*
 * Finds the calling connection's player object through the network manager and reads the role from
 * the PlayerStat beneath it, answering false as soon as a link in that chain is missing.
 */
#include "classroom/LecturerCheck.h"

#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "player/PlayerStat.h"
#include "protocol/Accounts.h"

namespace kampus::classroom {
namespace {

net::NetworkObject* callerPlayer(const net::NetworkBehaviour& behaviour) {
    net::NetworkManager* manager = behaviour.networkManager();
    // CallerId is used just on the server, so elsewhere the result is null.
    if (!manager || !behaviour.IsServer()) return nullptr;
    return manager->server().playerObject(behaviour.CallerId());
}

}  // namespace

bool CallerIsLecturer(const net::NetworkBehaviour& behaviour) {
    net::NetworkObject* player = callerPlayer(behaviour);
    const PlayerStat* stat = player ? player->gameObject().GetComponentInChildren<PlayerStat>(true) : nullptr;
    return stat && stat->_playerRole.value() == protocol::kRoleLecturer;
}

bool CallerIsLecturer(const net::NetworkBehaviour& behaviour, const net::ObjectRef& player) {
    net::NetworkObject* own = callerPlayer(behaviour);
    // Testing own first keeps two null pointers from counting as a match.
    return own && player.get() == own && CallerIsLecturer(behaviour);
}

}  // namespace kampus::classroom
