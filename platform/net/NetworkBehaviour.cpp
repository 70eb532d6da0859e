/*
 * Connects a behaviour, its calls and its synchronised variables to the session their object lives
 * in. Roles, owner and manager are read through object_, which is null until the object's
 * behaviours are collected; until then the answers are false, kNoConnection or null and the sends
 * do nothing. Calls and variables enter themselves in their owner's lists while being constructed,
 * and their place there is their number. A send picks the client or server session from the
 * manager and hands it the object, this behaviour's index and the data.
 */
#include "platform/net/NetworkBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/ClientSession.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/Rpc.h"
#include "platform/net/ServerSession.h"
#include "platform/net/SessionAccess.h"
#include "platform/net/SyncVar.h"

namespace kampus::net {

bool NetworkBehaviour::IsServer() const { return object_ && object_->IsServer(); }
bool NetworkBehaviour::IsClient() const { return object_ && object_->IsClient(); }
bool NetworkBehaviour::IsOwner() const { return object_ && object_->IsOwner(); }
int NetworkBehaviour::OwnerId() const { return object_ ? object_->ownerId() : kNoConnection; }
NetworkManager* NetworkBehaviour::networkManager() const { return object_ ? object_->networkManager() : nullptr; }

int NetworkBehaviour::CallerId() const {
    NetworkManager* m = networkManager();
    // The caller belongs to the call being handled, not to the object, so the server session is
    // asked; a copy without one gets kNoConnection.
    ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
    return s ? s->currentCaller() : kNoConnection;
}

CallTicket NetworkBehaviour::TakeCallTicket() const {
    NetworkManager* m = networkManager();
    ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
    // Without a server session the ticket is empty, which a handler cannot tell from having too
    // many calls in flight.
    return s ? s->takeCallTicket() : CallTicket{};
}

void NetworkBehaviour::SendToServer(std::vector<std::uint8_t> payload, Channel channel) {
    NetworkManager* m = networkManager();
    ClientSession* c = m ? SessionAccess::client(*m) : nullptr;
    // The payload is dropped without a log entry. A session is found only through object_, so
    // object_ is not null when it is dereferenced below.
    if (!c || !IsClient()) return;
    c->sendBehaviourData(*object_, index_, std::move(payload), channel);
}

void NetworkBehaviour::SendToObservers(std::vector<std::uint8_t> payload, Channel channel, int exceptConnection) {
    NetworkManager* m = networkManager();
    ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
    if (!s || !IsServer()) return;
    s->sendBehaviourData(*object_, index_, std::move(payload), channel, exceptConnection);
}

void NetworkBehaviour::SendToObserversWhere(std::vector<std::uint8_t> payload, Channel channel, int exceptConnection,
                                            const std::function<bool(int, const NetworkObject*)>& wanted) {
    NetworkManager* m = networkManager();
    ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
    if (!s || !IsServer()) return;
    s->sendBehaviourData(*object_, index_, std::move(payload), channel, exceptConnection, wanted);
}

void NetworkBehaviour::SendPoseToObservers(const pose::Quantised& pose, int exceptConnection,
                                           const std::function<bool(int, const NetworkObject*)>& wanted) {
    NetworkManager* m = networkManager();
    ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
    if (!s || !IsServer()) return;
    s->sendPose(*object_, index_, pose, exceptConnection, wanted);
}

// --- calls -----------------------------------------------------------------------------------------

RpcBase::RpcBase(NetworkBehaviour& owner, RpcKind kind, RequireOwnership ownership, ObjectArgs objectArgs)
    : owner_(owner), kind_(kind), ownership_(ownership), objectArgs_(objectArgs) {
    // The size before the push is the number, so the first call gets 0. The owner's base part,
    // which holds the list, is constructed before the members of the derived class, so the list
    // exists by now. It keeps the plain address: a call must stay where it was constructed for as
    // long as its behaviour uses it.
    index_ = std::uint8_t(owner.rpcs_.size());
    owner.rpcs_.push_back(this);
}

ObjectRef::ObjectRef(const NetworkObject& object) : id(object.objectId()) {}

// Turns the id carried by a reference into this side's copy of the object. The copy must be live
// on the side where the call runs: the server for server calls, the client for observers calls.
// ref is filled in only on success.
bool RpcBase::resolve(ObjectRef& ref) const {
    NetworkManager* m = owner_.networkManager();
    NetworkObject* found = m ? m->engine().service<ObjectRegistry>().find(ref.id) : nullptr;
    const bool onServer = kind_ == RpcKind::Server;
    if (!found || !(onServer ? SessionAccess::liveOnServer(*found) : SessionAccess::liveOnClient(*found))) return false;
    // CallerId() has a value only while a server call is being handled, so this must run within
    // that. Caller 3 naming an object owned by 5 is refused under OwnedByCaller, and so is one
    // naming a scene object, whose owner is -1.
    if (onServer && objectArgs_ == ObjectArgs::OwnedByCaller && found->ownerId() != owner_.CallerId()) return false;
    ref.object_ = found;
    return true;
}

// Hands a packed call to the session that carries it: the client's for server calls, the server's
// for observers calls. A call made on the wrong side or without a session is logged and dropped,
// so the code that made it carries on as if it had been sent.
void RpcBase::dispatch(std::vector<std::uint8_t> payload) {
    NetworkObject* object = owner_.networkObject();
    NetworkManager* m = owner_.networkManager();
    const std::string where = owner_.gameObject().name;
    if (kind_ == RpcKind::Server) {
        ClientSession* c = m ? SessionAccess::client(*m) : nullptr;
        if (!c || !object || !object->IsClient()) {
            Log::Warn("server call on " + where + " not sent: no client connection for it");
            return;
        }
        // Checked before sending, so the mistake shows up in the log of the client that made it.
        if (ownership_ == RequireOwnership::Yes && !object->IsOwner()) {
            Log::Warn("server call on " + where + " not sent: this client does not own it");
            return;
        }
        c->sendRpc(*object, SessionAccess::index(owner_), index_, std::move(payload));
    } else {
        ServerSession* s = m ? SessionAccess::server(*m) : nullptr;
        if (!s || !object || !object->IsServer()) {
            Log::Warn("observers call on " + where + " not sent: only a running server sends it");
            return;
        }
        s->sendObserversRpc(*object, SessionAccess::index(owner_), index_, std::move(payload));
    }
}

// --- synchronised variables ------------------------------------------------------------------------

SyncVarBase::SyncVarBase(NetworkBehaviour& owner) : owner_(owner) {
    index_ = std::uint8_t(owner.syncVars_.size());
    owner.syncVars_.push_back(this);
}

bool SyncVarBase::mayWrite() const {
    NetworkObject* object = owner_.networkObject();
    // Only a copy that is live on a client and not on the server is refused. Before the object is
    // networked both roles are false and the write goes through, which lets initial values be set.
    if (object && object->IsClient() && !object->IsServer()) {
        Log::Warn("synchronised variable of " + owner_.gameObject().name + " not set: only the server writes it");
        return false;
    }
    return true;
}

void SyncVarBase::markDirty() {
    dirty_ = true;
    // The object's flag is raised besides the variable's own, but only while the object is live on
    // the server; an earlier change is marked in dirty_ alone.
    if (NetworkObject* object = owner_.networkObject(); object && object->IsServer())
        SessionAccess::syncDirty(*object) = true;
}

}  // namespace kampus::net
