// Base of a component that takes part in networking: it sits on (or under) an object with a
// NetworkObject and declares its server calls, observers calls and synchronised variables as members.
//
//   class PlayerStat : public NetworkBehaviour {
//       ServerRpc<std::string> ChangeName{this, &PlayerStat::OnChangeName, RequireOwnership::Yes};
//       ObserversRpc<> OnChangeAvatar{this, &PlayerStat::OnOnChangeAvatar};
//       SyncVar<std::string> _playerName{this};   // written on the server only
//   };
//
// Calls and variables are numbered in declaration order, behaviours in the object's tree order:
// server and clients build the same object, so the numbers agree without being sent.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/net/CallTicket.h"
#include "platform/net/NetTypes.h"
#include "platform/net/PoseCodec.h"

namespace kampus::net {

class NetworkObject;
class NetworkManager;
class ReadStream;
class WriteStream;
class RpcBase;
class SyncVarBase;

class NetworkBehaviour : public Component {
public:
    // Roles of this copy. IsServer: the server's copy while the server runs. IsClient: a copy on a
    // client whose connection stands. IsOwner: a client copy owned by this client's connection.
    bool IsServer() const;
    bool IsClient() const;
    bool IsOwner() const;
    // The owning connection (kNoConnection for scene objects).
    int OwnerId() const;
    NetworkObject* networkObject() const { return object_; }
    // The manager of this object's session, or null before the object is networked.
    NetworkManager* networkManager() const;
    // Inside a server call's handler: the connection that sent it; kNoConnection elsewhere.
    int CallerId() const;
    // Inside a server call's handler whose work outlives it: a place among the caller's calls in
    // flight, to keep until the work ends; empty when the caller has too many (refuse the call).
    CallTicket TakeCallTicket() const;

    // Raised by the layer: on the server when the object goes live there, on a client when it
    // arrives (after its synchronised values are applied) and when it leaves or the connection ends.
    virtual void OnStartServer() {}
    virtual void OnStopServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}

protected:
    NetworkBehaviour() = default;

    // --- for behaviours with their own traffic (transform, animator) ------------------------------
    // Sends `payload` to the server's copy of this behaviour (a client that owns the object only:
    // the server drops such data from anybody else).
    void SendToServer(std::vector<std::uint8_t> payload, Channel channel);
    // Sends `payload` from the server to every observing client except `exceptConnection`.
    void SendToObservers(std::vector<std::uint8_t> payload, Channel channel, int exceptConnection = kNoConnection);
    // The same, only to the observers `wanted` accepts, given their connection and their player
    // object (null while they have none): for traffic that only nearby players need often.
    void SendToObserversWhere(std::vector<std::uint8_t> payload, Channel channel, int exceptConnection,
                              const std::function<bool(int, const NetworkObject*)>& wanted);
    // Sends a transform from the server to the observers `wanted` accepts (all when it is empty) in
    // their next transform snapshot; only what changed since each acknowledged travels.
    void SendPoseToObservers(const pose::Quantised& pose, int exceptConnection,
                             const std::function<bool(int, const NetworkObject*)>& wanted = {});
    // Receives data sent with the calls above; `sender` is the client on the server, kNoConnection on
    // a client. False means the payload is malformed (its sender is disconnected).
    virtual bool OnBehaviourData(std::span<const std::uint8_t> /*payload*/, int /*sender*/) { return true; }
    // Extra state sent with the object to clients that join (after the synchronised variables).
    virtual void WriteSpawnState(WriteStream&) const {}
    virtual bool ReadSpawnState(ReadStream&) { return true; }
    // Runs at every network tick while the object is networked on this side.
    virtual void OnNetworkTick() { networkTickUnused_ = true; }

private:
    friend class RpcBase;
    friend class SyncVarBase;
    friend class NetworkObject;
    friend class SessionAccess;
    friend class PredictionLink;

    std::vector<RpcBase*> rpcs_;
    std::vector<SyncVarBase*> syncVars_;
    NetworkObject* object_ = nullptr;
    std::uint8_t index_ = 0;
    bool networkTickUnused_ = false;  // its base OnNetworkTick ran: the ticks pass it by
};

}  // namespace kampus::net
