/*
 * Runs one connection to a server, from the transport's connect to the clean-up of the objects it
 * made live. poll decodes incoming bytes and passes messages to handle, which updates registered
 * objects or raises events on the ClientManager. Outgoing reliable messages go straight to the
 * transport, while unreliable ones wait for flush. transportUp_ lets the hello out, and welcomed_
 * opens the rest of the traffic. A false from handle tells poll to stop reading, because the
 * connection has ended.
 */
#include "platform/net/ClientSession.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkTransform.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ObjectState.h"
#include "platform/net/Rpc.h"
#include "platform/net/SessionAccess.h"
#include "platform/net/TransportChoice.h"

namespace kampus::net {
namespace {

// Microseconds of a steady clock for ping stamps: round trips are real time, not engine time, and
// loopback trips are far below a millisecond. The stamp wraps; differences stay right.
std::uint32_t steadyMicros() {
    using namespace std::chrono;
    // The cut to 32 bits wraps after about 71 minutes. A stamp of 4294967000 answered at 704 still
    // gives 296 + 704 = 1000 microseconds in unsigned arithmetic.
    return std::uint32_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

ClientSession::ClientSession(NetworkManager& manager, ClientManager& client)
    : manager_(manager), client_(client), registry_(manager.engine().service<ObjectRegistry>()) {}

// Harmless after an earlier stop: the transport is already null and despawnAll skips objects that
// are no longer live.
ClientSession::~ClientSession() { stop(); }

// Unscaled time keeps the ping interval the same when the game's time scale changes.
double ClientSession::now() const { return manager_.engine().time().unscaledTime; }

bool ClientSession::start() {
    std::uint16_t port = client_.port();
    if (client_.transportFactory) {
        transport_ = client_.transportFactory();
    } else {
        auto choice = chooseClientTransport(client_.transport(), client_.port(), client_.webSocketPort(),
                                            client_.localAddress());
        transport_ = std::move(choice.transport);
        // The choice brings its own port, which replaces the client's; a transport from the
        // factory connects to the client's port.
        port = choice.port;
    }
    if (!transport_ || !transport_->connect(client_.clientAddress(), port, client_.connectTimeout())) {
        transport_.reset();
        return false;
    }
    // Scene objects need their ids before the server's spawn messages look them up.
    registry_.assignSceneIds();
    return true;
}

// Raises no state change itself; StopConnection does that. Flushing comes first so that messages
// already given to the transport get their chance to leave before it disconnects.
void ClientSession::stop() {
    if (transport_) {
        transport_->flush();
        transport_->disconnect();
        transport_.reset();
    }
    despawnAll();
    transportUp_ = welcomed_ = false;
}

void ClientSession::despawnAll() {
    for (NetworkObject* o : registry_.all()) {
        if (!SessionAccess::liveOnClient(*o)) continue;
        // The stop callbacks run while the object is still marked live and still registered, so
        // they see it as it was during the connection.
        for (NetworkBehaviour* b : o->behaviours())
            manager_.engine().runGuarded([b] { b->OnStopClient(); });
        SessionAccess::setLiveOnClient(*o, &manager_, false);
        // Scene objects are only marked not live and keep their registration, so a later
        // connection can bring them to life again.
        if (!o->isSceneObject()) {
            registry_.remove(*o);
            o->gameObject().Destroy();
        }
    }
}

// --- receiving -------------------------------------------------------------------------------------

void ClientSession::poll() {
    if (!transport_) return;
    std::vector<TransportEvent> events;
    transport_->poll(events);
    for (auto& e : events) {
        if (!transport_) return;  // left while handling an earlier event
        switch (e.kind) {
            case TransportEvent::Kind::Connected:
                // Must come before the hello, because send drops everything while this is false.
                transportUp_ = true;
                send(encode(HelloMessage{kProtocolVersion, registry_.sceneDigest()}), Channel::Reliable);
                break;
            case TransportEvent::Kind::Disconnected: onDisconnected(); return;
            case TransportEvent::Kind::Data: {
                // Counts the whole packet before decoding, so a malformed one is included.
                client_.bytesReceived_ += e.data.size();
                auto message = decodeMessage(e.data);
                if (!message) return fail("malformed message from the server");
                if (!handle(*message)) return;
                break;
            }
        }
    }
}

// The common end for a lost transport and for fail. It may run deep inside handle, so callers have
// to return without touching the connection again.
void ClientSession::onDisconnected() {
    // Read before the flags are cleared: it decides below whether Stopping is reported. An attempt
    // that was never welcomed goes from Starting to Stopped.
    const bool stood = welcomed_;
    if (transport_) {
        transport_->disconnect();
        transport_.reset();
    }
    despawnAll();
    transportUp_ = welcomed_ = false;
    client_.connectionId_ = kNoConnection;
    if (stood) client_.setState(LocalConnectionState::Stopping);
    client_.setState(LocalConnectionState::Stopped);
    // Parks the session instead of deleting it, since this method and its callers are still
    // running on it.
    client_.retireSession();
}

void ClientSession::fail(const char* reason) {
    Log::Warn(std::string("leaving the server: ") + reason);
    onDisconnected();
}

// Returns true to go on reading. The order of the checks is the protocol's order: a refusal or a
// welcome may come first, and any other message before the welcome ends the connection.
bool ClientSession::handle(Message& message) {
    if (auto* refused = std::get_if<RefusedMessage>(&message)) {
        if (welcomed_) return fail("refusal after the welcome"), false;
        Log::Error("the server refused this client: " + refused->reason);
        client_.refusal_ = refused->reason;
        // Invoked directly, while the Stopped from fail is only queued, so listeners get the
        // reason first.
        client_.onConnectionRefused.Invoke(refused->reason);
        return fail("refused"), false;
    }
    if (auto* welcome = std::get_if<WelcomeMessage>(&message)) {
        if (welcomed_) return fail("second welcome"), false;
        welcomed_ = true;
        client_.connectionId_ = welcome->connectionId;
        manager_.timeManager().SetTickRate(welcome->tickRate);
        manager_.timeManager().setTick(welcome->tick);
        // Far in the past, so the next flush sends a ping at once instead of waiting a second.
        lastPing_ = -1e9;
        client_.setState(LocalConnectionState::Started);
        return true;
    }
    if (!welcomed_) return fail("message before the welcome"), false;
    if (auto* batch = std::get_if<BatchMessage>(&message)) {
        // Inner messages go through the same checks as single ones. The first that fails ends the
        // batch, and the messages before it have already taken effect.
        for (auto& bytes : batch->messages) {
            auto inner = decodeMessage(bytes);
            if (!inner) return fail("malformed message in a batch"), false;
            if (!handle(*inner)) return false;
        }
        return true;
    }
    if (auto* spawn = std::get_if<SpawnMessage>(&message)) return handleSpawn(*spawn);
    if (auto* despawn = std::get_if<DespawnMessage>(&message)) {
        NetworkObject* o = registry_.find(despawn->objectId);
        // An unknown or no longer live object is not an error, and a scene object is not destroyed
        // by this message. In these cases the message is skipped and the connection stays up.
        if (!o || o->isSceneObject() || !SessionAccess::liveOnClient(*o)) return true;
        for (NetworkBehaviour* b : o->behaviours())
            manager_.engine().runGuarded([b] { b->OnStopClient(); });
        SessionAccess::setLiveOnClient(*o, &manager_, false);
        registry_.remove(*o);
        // handleSpawn asks for stored poses by object id, so old ones must not be left for a later
        // object with this id.
        poses_.forget(o->objectId());
        o->gameObject().Destroy();
        return true;
    }
    if (auto* snapshot = std::get_if<PoseSnapshotMessage>(&message)) return handleSnapshot(*snapshot);
    if (auto* vars = std::get_if<SyncVarsMessage>(&message)) {
        NetworkObject* o = registry_.find(vars->objectId);
        if (!o || !SessionAccess::liveOnClient(*o)) return true;
        if (!readVars(*o, vars->values)) return fail("synchronised values do not decode"), false;
        return true;
    }
    if (auto* rpc = std::get_if<ObserversRpcMessage>(&message)) {
        NetworkObject* o = registry_.find(rpc->objectId);
        if (!o || !SessionAccess::liveOnClient(*o)) return true;
        const auto& behaviours = o->behaviours();
        // The behaviour number comes from the network and is checked before it is used as an
        // index. With 3 behaviours, 3 gives a null list, which is then refused with the wrong
        // indexes and kinds.
        const auto* rpcs = rpc->behaviour < behaviours.size() ? &SessionAccess::rpcs(*behaviours[rpc->behaviour]) : nullptr;
        if (!rpcs || rpc->index >= rpcs->size() || (*rpcs)[rpc->index]->kind() != RpcKind::Observers)
            return fail("call to no such observers call"), false;
        RpcBase& call = *(*rpcs)[rpc->index];
        // A call naming an object this client does not hold (yet) is skipped, as for an unknown object.
        InvokeResult result = InvokeResult::Ran;
        manager_.engine().runGuarded([&] { result = call.invoke(rpc->payload); });
        if (result == InvokeResult::Malformed) return fail("observers call arguments do not decode"), false;
        // The called code may have stopped the connection. Returning false then keeps the rest of
        // a batch from being handled.
        return transport_ != nullptr;
    }
    if (auto* data = std::get_if<BehaviourDataMessage>(&message)) {
        NetworkObject* o = registry_.find(data->objectId);
        if (!o || !SessionAccess::liveOnClient(*o)) return true;
        if (data->behaviour >= o->behaviours().size() || data->index > 1) return fail("data for no such behaviour"), false;
        NetworkBehaviour& b = *o->behaviours()[data->behaviour];
        bool ok = true;
        manager_.engine().runGuarded([&] { ok = SessionAccess::behaviourData(b, data->payload, kNoConnection); });
        if (!ok) return fail("behaviour data does not decode"), false;
        return transport_ != nullptr;
    }
    if (auto* pong = std::get_if<PongMessage>(&message)) {
        // The server returns our own stamp, so the two clocks need not agree. 2500 microseconds
        // become a sample of 2.5 ms. Gaps of a minute or more are ignored, as is a stamp ahead of
        // our clock, which wraps to a huge number.
        const std::uint32_t elapsed = steadyMicros() - pong->clientTime;
        if (elapsed < 60'000'000u) manager_.timeManager().addRoundTripSample(elapsed / 1000.0);
        return true;
    }
    if (auto* answer = std::get_if<StatusAnswerMessage>(&message)) {
        client_.onServerStatus.Invoke(answer->status);
        return true;
    }
    return fail("message a server does not send"), false;
}

// Brings an object to life here: a scene object is found by id, a player is built from the prefab.
// Both then take any early poses and get OnStartClient. Missing scene objects or prefabs are
// logged and skipped, while undecodable state ends the connection.
bool ClientSession::handleSpawn(SpawnMessage& m) {
    Engine& engine = manager_.engine();
    if (m.sceneObject) {
        NetworkObject* o = registry_.find(m.objectId);
        if (!o || !o->isSceneObject()) {
            Log::Warn("the server knows scene object " + std::to_string(m.objectId) + ", this scene does not");
            return true;
        }
        // A repeated spawn must not run OnStartClient a second time.
        if (SessionAccess::liveOnClient(*o)) return true;
        if (!readFullState(*o, m.state)) return fail("object state does not decode"), false;
        SessionAccess::setLiveOnClient(*o, &manager_, true);
    } else {
        // Lower ids are kept for scene objects; accepting one here could clash with an object of
        // the scene.
        if (m.objectId < NetworkObject::kFirstSpawnedId) return fail("spawned object with a scene id"), false;
        if (registry_.find(m.objectId)) return true;
        if (!manager_.playerPrefab) {
            Log::Warn("a player was spawned but this scene has no player prefab");
            return true;
        }
        registry_.buildingSpawn = true;
        // Stays null if the prefab call yields no object, and the check below then skips the
        // spawn.
        GameObject* root = nullptr;
        engine.runGuarded([&] { root = &manager_.playerPrefab(engine); });
        registry_.buildingSpawn = false;
        NetworkObject* o = root ? root->GetComponentInChildren<NetworkObject>(true) : nullptr;
        if (!o) {
            Log::Error("the player object has no NetworkObject");
            if (root) root->Destroy();
            return true;
        }
        // The id, owner, position and state are set before the object goes live, and all of it
        // before FlushPending, so that Awake can already rely on them.
        registry_.addSpawned(*o, m.objectId);
        SessionAccess::setOwner(*o, m.ownerId);
        o->gameObject().localPosition = m.position;
        o->gameObject().localRotation = m.rotation;
        if (!readFullState(*o, m.state)) {
            // Undoes the registration, so that no half-read object is left under this id.
            registry_.remove(*o);
            root->Destroy();
            return fail("object state does not decode"), false;
        }
        SessionAccess::setLiveOnClient(*o, &manager_, true);
        engine.FlushPending();  // Awake sees the object as this client's copy
    }
    NetworkObject* o = registry_.find(m.objectId);
    // Over UDP a snapshot may overtake the spawn; its poses are newer than the spawn's.
    for (std::size_t b = 0; b < o->behaviours().size(); ++b)
        if (const pose::Quantised* early = poses_.shown({o->objectId(), std::uint8_t(b)}))
            if (!applyPose(*o, std::uint8_t(b), *early)) return fail("transform snapshot does not decode"), false;
    // Last, so that OnStartClient sees the full state and the newest known pose.
    for (NetworkBehaviour* b : o->behaviours()) engine.runGuarded([b] { b->OnStartClient(); });
    return transport_ != nullptr;
}

// Reads the whole snapshot before moving anything, so one that does not decode moves no object.
// The reader keeps poses for objects that are not here, and handleSpawn fetches them through
// shown.
bool ClientSession::handleSnapshot(const PoseSnapshotMessage& m) {
    std::vector<PoseSnapshotReader::Applied> applied;
    if (!poses_.read(m, applied)) return fail("transform snapshot does not decode"), false;
    for (const auto& a : applied) {
        NetworkObject* o = registry_.find(a.key.objectId);
        if (!o || !SessionAccess::liveOnClient(*o)) continue;  // not here yet: applied when it spawns
        if (!applyPose(*o, a.key.behaviour, a.pose)) return fail("transform snapshot does not decode"), false;
    }
    return true;
}

bool ClientSession::applyPose(NetworkObject& object, std::uint8_t behaviour, const pose::Quantised& pose) {
    const auto& behaviours = object.behaviours();
    // A behaviour number out of range and a behaviour of another type both give null, which the
    // callers treat as a broken message.
    auto* transform = behaviour < behaviours.size() ? dynamic_cast<NetworkTransform*>(behaviours[behaviour]) : nullptr;
    if (!transform) return false;
    bool ok = true;
    manager_.engine().runGuarded([&] { ok = SessionAccess::receivePose(*transform, pose); });
    return ok;
}

void ClientSession::objectDestroyed(NetworkObject& object) { registry_.remove(object); }

// --- sending ---------------------------------------------------------------------------------------

void ClientSession::send(std::span<const std::uint8_t> bytes, Channel channel) {
    // Messages sent before the transport is connected are dropped, not kept for later.
    if (!transport_ || !transportUp_ || bytes.empty()) return;
    // Counts the message when it is handed in, before unreliable ones are packed into batches.
    client_.bytesSent_ += bytes.size();
    // Copied, because the span often points into a temporary encoded buffer that is gone before
    // flush.
    if (channel == Channel::Unreliable) unreliable_.emplace_back(bytes.begin(), bytes.end());
    else transport_->send(bytes, channel);
}

void ClientSession::sendRpc(NetworkObject& object, std::uint8_t behaviour, std::uint8_t index,
                            std::vector<std::uint8_t> payload) {
    // A call made before the welcome is dropped without notice to the caller.
    if (!welcomed_) return;
    send(encode(ServerRpcMessage{object.objectId(), behaviour, index, std::move(payload)}), Channel::Reliable);
}

void ClientSession::sendBehaviourData(NetworkObject& object, std::uint8_t behaviour, std::vector<std::uint8_t> payload,
                                      Channel channel) {
    if (!welcomed_) return;
    // The channel is written into the message and also chooses how it is sent.
    send(encode(BehaviourDataMessage{object.objectId(), behaviour, std::uint8_t(channel), std::move(payload)}), channel);
}

void ClientSession::requestStatus() {
    if (welcomed_) send(encode(StatusRequestMessage{}), Channel::Reliable);
}

void ClientSession::tick() {
    if (!welcomed_) return;
    // Objects that are registered but not live, such as scene objects the server has not spawned
    // yet, get no network tick.
    registry_.forEachTicker([](NetworkObject& o) { return SessionAccess::liveOnClient(o); },
                            [&](NetworkBehaviour& b) { manager_.engine().runGuarded([&b] { SessionAccess::networkTick(b); }); });
}

void ClientSession::flush() {
    if (!transport_) return;
    // After a ping at 10.0, a flush at 10.9 sends none and one at 11.02 does. The next is then due
    // at 12.02, counted from the actual send.
    if (welcomed_ && now() - lastPing_ >= 1.0) {
        lastPing_ = now();
        send(encode(PingMessage{steadyMicros()}), Channel::Reliable);
    }
    PoseAckMessage ack;
    // Queued before the packing below, so the acknowledgement leaves in this same flush.
    if (welcomed_ && poses_.takeAck(ack)) send(encode(ack), Channel::Unreliable);
    // Packs the small unreliable messages together, so that fewer packets are sent. The
    // transport's own flush has to follow to push these and the reliable ones out.
    packBatches(unreliable_, [&](std::span<const std::uint8_t> packet) { transport_->send(packet, Channel::Unreliable); });
    transport_->flush();
}

void ClientSession::waitIo(int ms) {
    if (transport_) transport_->waitIo(ms);
}

}  // namespace kampus::net
