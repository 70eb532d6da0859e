// Who is calling, as the server holds it: for server calls that only a lecturer may make, and for
// calls whose `player` argument must be the caller's own. Only the server's own records count (the
// synchronised role of the connection's player object, the connection that sent the call); what a
// client says about itself does not.
//
//   void OnRpcNewFile(std::string name, net::ObjectRef player) {
//       if (!CallerIsLecturer(*this) || !IsCallersOwnPlayer(*this, player)) { Log::Info("NOT DOSEN!"); return; }
//       …
//   }
#pragma once

#include "platform/net/ObjectRef.h"

namespace kampus {

class PlayerStat;

namespace net {
class NetworkBehaviour;
class NetworkObject;
class ServerManager;
}  // namespace net

// The server's copy of the player of a connection, or null (no such connection, no player yet).
PlayerStat* PlayerOfConnection(const net::ServerManager& server, int connectionId);
// Whether the connection's player holds the role "Dosen" on the server.
bool IsLecturerConnection(const net::ServerManager& server, int connectionId);
// Whether `player` is the player object of the connection (false for null and for anybody else's).
bool IsPlayerOfConnection(const net::ServerManager& server, int connectionId, const net::NetworkObject* player);

// The same inside a server call's handler of `handler`, for the connection that sent the call;
// false outside a handler, or on a copy that is not the server's.
bool CallerIsLecturer(const net::NetworkBehaviour& handler);
bool IsCallersOwnPlayer(const net::NetworkBehaviour& handler, const net::ObjectRef& player);

}  // namespace kampus
