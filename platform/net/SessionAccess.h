// The layer's own door into the private state of objects, behaviours and managers: the sessions
// and the codecs of object state go through here, game code never does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/ClientManager.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkTransform.h"
#include "platform/net/ServerManager.h"
#include "platform/net/Stream.h"

namespace kampus::net {

// Only pointers and references to these types appear below, so declarations are enough and their
// headers stay out of this one.
class ServerSession;
class ClientSession;
class RpcBase;
class SyncVarBase;
class ObjectRegistry;

// Holds no state: every member is a static function forwarding to a private member of the object
// passed in. This compiles only while those classes grant it friendship, so a new accessor may
// need a friend declaration there.
class SessionAccess {
public:
    // A borrowed pointer, null while the manager holds no server session; the manager's side keeps
    // ownership, so do not delete it or keep it beyond the session.
    static ServerSession* server(NetworkManager& m) { return m.server_.session_.get(); }
    static ClientSession* client(NetworkManager& m) { return m.client_.session_.get(); }
    static ClientManager& clientManager(NetworkManager& m) { return m.client_; }
    static ServerManager& serverManager(NetworkManager& m) { return m.server_; }

    // --- objects ---
    static void setId(NetworkObject& o, std::uint32_t id) { o.id_ = id; }
    static void setRegistry(NetworkObject& o, ObjectRegistry* r) { o.registry_ = r; }
    static void setOwner(NetworkObject& o, int owner) { o.owner_ = owner; }
    static void markSpawned(NetworkObject& o) { o.spawned_ = true; }
    static bool spawned(const NetworkObject& o) { return o.spawned_; }
    // The manager is stored only when switching on. Switching off leaves the old pointer in place,
    // because the object may still be live on the client side and need it; `m` is ignored then.
    static void setLiveOnServer(NetworkObject& o, NetworkManager* m, bool on) {
        o.liveOnServer_ = on;
        if (on) o.manager_ = m;
    }
    static void setLiveOnClient(NetworkObject& o, NetworkManager* m, bool on) {
        o.liveOnClient_ = on;
        if (on) o.manager_ = m;
    }
    static bool liveOnServer(const NetworkObject& o) { return o.liveOnServer_; }
    static bool liveOnClient(const NetworkObject& o) { return o.liveOnClient_; }
    // Returns a reference so that callers can both test and change the flag; lastSyncSent works
    // the same way, and flushSync() writes its send time through it.
    static bool& syncDirty(NetworkObject& o) { return o.syncDirty_; }
    static double& lastSyncSent(NetworkObject& o) { return o.lastSyncSent_; }
    // Finds the behaviours of the object's tree (inactive parts included) and numbers them.
    static void collectBehaviours(NetworkObject& o);

    // --- behaviours ---
    static const std::vector<RpcBase*>& rpcs(const NetworkBehaviour& b) { return b.rpcs_; }
    static const std::vector<SyncVarBase*>& syncVars(const NetworkBehaviour& b) { return b.syncVars_; }
    static std::uint8_t index(const NetworkBehaviour& b) { return b.index_; }
    static bool behaviourData(NetworkBehaviour& b, std::span<const std::uint8_t> payload, int sender) {
        return b.OnBehaviourData(payload, sender);
    }
    // Writing and reading must agree on order and types: the streams carry raw bytes without field
    // tags, so a mismatch shifts whatever is read afterwards. A false from the reader means the
    // state was not accepted.
    static void writeSpawnState(const NetworkBehaviour& b, WriteStream& s) { b.WriteSpawnState(s); }
    static bool readSpawnState(NetworkBehaviour& b, ReadStream& s) { return b.ReadSpawnState(s); }
    static void networkTick(NetworkBehaviour& b) { b.OnNetworkTick(); }
    static bool networkTickUnused(const NetworkBehaviour& b) { return b.networkTickUnused_; }
    static bool receivePose(NetworkTransform& t, const pose::Quantised& q) { return t.receivePose(q); }
};

}  // namespace kampus::net
