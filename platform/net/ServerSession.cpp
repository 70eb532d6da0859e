/*
 * Runs the server's half of a network session: accepts peers, checks and routes their messages,
 * and ties each client's player object to its connection. poll() drains the transports; data goes
 * through onData() to handle(), which charges the rate limit, holds new peers to the handshake and
 * passes calls and data on to behaviours. connections_ is the shared state, and game code run
 * along the way can remove entries from it. Code here therefore carries connection ids across such
 * calls and looks them up again, and the message handlers return false once their connection is
 * gone.
 */
#include "platform/net/ServerSession.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ObjectState.h"
#include "platform/net/Rpc.h"
#include "platform/net/SessionAccess.h"
#include "platform/net/TransportChoice.h"

namespace kampus::net {

ServerSession::ServerSession(NetworkManager& manager, ServerManager& settings)
    : manager_(manager),
      settings_(settings),
      registry_(manager.engine().service<ObjectRegistry>()),
      nextObjectId_(NetworkObject::kFirstSpawnedId) {}

ServerSession::~ServerSession() { stop(); }

double ServerSession::now() const { return manager_.engine().time().unscaledTime; }

bool ServerSession::start(std::uint16_t udp, std::uint16_t ws) {
    if (running_) return false;
    // A transport from the factory replaces both listeners; it gets the UDP port number and `ws`
    // is ignored.
    if (settings_.transportFactory) return startOn(settings_.transportFactory(), udp);
    auto enet = makeUdpServerTransport();
    if (!enet || !enet->start(udp, settings_.maxConnections, settings_.maxConnectionsPerAddress)) return false;
    transports_.push_back(std::move(enet));
    if (ws != 0) {
        auto websocket = makeWebSocketServerTransport();
        if (!websocket || !websocket->start(ws, settings_.maxConnections, settings_.maxConnectionsPerAddress)) {
            // Drops the UDP transport that has already started, so the session ends up with both
            // listeners or neither.
            transports_.clear();
            return false;
        }
        transports_.push_back(std::move(websocket));
    }
    goLive();
    Log::Info("server listening on UDP " + std::to_string(udpPort()) +
              (ws ? " and WebSocket " + std::to_string(webSocketPort()) : std::string()));
    return true;
}

bool ServerSession::startOn(std::unique_ptr<ServerTransport> transport, std::uint16_t port) {
    if (!transport || !transport->start(port, settings_.maxConnections, settings_.maxConnectionsPerAddress)) return false;
    transports_.push_back(std::move(transport));
    goLive();
    Log::Info("server listening on port " + std::to_string(udpPort()) + " of its own transport");
    return true;
}

void ServerSession::goLive() {
    running_ = true;
    registry_.assignSceneIds();
    // The result is dropped because the loop below starts every scene object anyway; left in the
    // queue, they would be started a second time by the next poll().
    registry_.takeNewSceneObjects();
    for (NetworkObject* o : registry_.sceneObjects()) startObject(*o);
}

void ServerSession::stop() {
    // Makes a second stop harmless: the destructor calls this again after StopConnection() has
    // already done so.
    if (!running_) return;
    // The ids are copied first because removeConnection() erases from connections_, which would
    // invalidate a loop over the map itself.
    std::vector<int> ids;
    for (auto& [id, c] : connections_) ids.push_back(id);
    for (int id : ids) {
        Connection& c = connections_.at(id);
        transports_[c.transport]->disconnect(c.peer);
        removeConnection(id);
    }
    // Players were despawned with their connections above and are no longer live, so this reaches
    // the scene objects and whatever else is still live.
    for (NetworkObject* o : registry_.all()) {
        if (!SessionAccess::liveOnServer(*o)) continue;
        for (NetworkBehaviour* b : o->behaviours())
            manager_.engine().runGuarded([b] { b->OnStopServer(); });
        SessionAccess::setLiveOnServer(*o, &manager_, false);
    }
    for (auto& t : transports_) t->stop();
    transports_.clear();
    running_ = false;
}

void ServerSession::startObject(NetworkObject& object) {
    SessionAccess::setLiveOnServer(object, &manager_, true);
    // A time far in the past, so the object does not look as if it had just been synced.
    SessionAccess::lastSyncSent(object) = -1e9;
    for (NetworkBehaviour* b : object.behaviours())
        manager_.engine().runGuarded([b] { b->OnStartServer(); });
}

// --- receiving -------------------------------------------------------------------------------------

void ServerSession::poll() {
    if (!running_) return;
    std::vector<TransportEvent> events;
    for (std::size_t t = 0; t < transports_.size(); ++t) {
        events.clear();
        transports_[t]->poll(events);
        for (auto& e : events) {
            if (!running_) return;  // a handler stopped the server
            switch (e.kind) {
                case TransportEvent::Kind::Connected: onConnected(t, e.peer); break;
                case TransportEvent::Kind::Data: onData(t, e.peer, e.data); break;
                case TransportEvent::Kind::Disconnected:
                    // A peer that was kicked or turned away has no entry any more, so its late
                    // Disconnected event does nothing.
                    if (Connection* c = connectionOf(t, e.peer)) removeConnection(c->id);
                    break;
            }
        }
    }
    // Runs after the events, so a message that arrived in this poll renews lastHeardAt before
    // silence is judged.
    dropQuietPeers();
    // Scene objects made after the server started go live now (clients that join later get them).
    for (NetworkObject* o : registry_.takeNewSceneObjects()) {
        startObject(*o);
        // A client welcomed earlier in this same poll was not sent this object, since welcome()
        // skips objects that are not live yet; this broadcast announces it.
        broadcast(encode(spawnMessageOf(*o)), Channel::Reliable);
    }
}

// Peers that never say hello, and clients that fell silent, do not keep a slot. A link can die
// without a goodbye (or be left half-closed on purpose), and the transport may never notice.
void ServerSession::dropQuietPeers() {
    // Collected first and kicked afterwards, because kick() erases from the map being walked. The
    // reasons are string literals, so the stored pointers stay valid.
    std::vector<std::pair<int, const char*>> quiet;
    for (auto& [id, c] : connections_) {
        // Before the welcome the clock runs from the connect and traffic does not extend it: with
        // a timeout of 5, a peer connected at 100 is dropped once the time passes 105. A refused
        // client stays unwelcomed, so this also closes one that lingers.
        if (!c.welcomed && now() - c.connectedAt > settings_.handshakeTimeout) quiet.emplace_back(id, "no hello in time");
        else if (c.welcomed && now() - c.lastHeardAt > settings_.idleTimeout) quiet.emplace_back(id, "silent for too long");
    }
    for (auto [id, reason] : quiet) kick(id, reason);
}

// A peer number is matched together with its transport's index, since two transports may hand out
// the same number.
ServerSession::Connection* ServerSession::connectionOf(std::size_t transport, std::uint32_t peer) {
    for (auto& [id, c] : connections_)
        if (c.transport == transport && c.peer == peer) return &c;
    return nullptr;
}

void ServerSession::onConnected(std::size_t transport, std::uint32_t peer) {
    // Peers still in their handshake count too. One turned away here gets no entry, so later
    // events from it are ignored.
    if (int(connections_.size()) >= settings_.maxConnections) {
        transports_[transport]->disconnect(peer);
        return;
    }
    // Ids count up and are not reused within a session, so an old id cannot come to mean a newer
    // client.
    const int id = nextConnectionId_++;
    Connection c;
    c.id = id;
    c.transport = transport;
    c.peer = peer;
    c.connectedAt = c.lastHeardAt = now();
    // The bucket starts full: with the default settings a new client may send 400 messages at
    // once.
    c.limiter = RateLimiter(settings_.rateLimitPerSecond, settings_.rateLimitBurst, now());
    connections_.emplace(id, std::move(c));
}

void ServerSession::onData(std::size_t transport, std::uint32_t peer, std::span<const std::uint8_t> bytes) {
    Connection* c = connectionOf(transport, peer);
    // Data may still be queued from a peer that an earlier event in the same poll got kicked.
    if (!c) return;
    c->lastHeardAt = now();
    auto message = decodeMessage(bytes);
    if (!message) return kick(c->id, "malformed message");
    handle(*c, *message, false);
}

// False means the connection has been removed and `c` dangles, so the caller must stop at once; a
// batch drops its remaining messages. True means carry on, even if the message was ignored.
bool ServerSession::handle(Connection& c, Message& message, bool insideBatch) {
    const int id = c.id;
    // A batch pays for itself and again for each message inside, through the recursive call: a
    // batch of 10 costs 11 tokens. Packing messages together does not get round the rate limit.
    if (!c.limiter.take(now())) {
        kick(id, "too many messages");
        return false;
    }
    if (auto* batch = std::get_if<BatchMessage>(&message)) {
        for (auto& bytes : batch->messages) {
            auto inner = decodeMessage(bytes);
            if (!inner) {
                kick(id, "malformed message in a batch");
                return false;
            }
            if (!handle(c, *inner, true)) return false;
        }
        return true;
    }
    if (!c.welcomed) {
        auto* hello = std::get_if<HelloMessage>(&message);
        // The hello has to come as a message of its own, and a refused client gets no second try.
        if (!hello || insideBatch || c.refused) {
            kick(id, c.refused ? "message after its refusal" : "message before hello");
            return false;
        }
        // A refused client is left connected rather than kicked, so the refusal is not cut off by
        // a disconnect. It goes when it leaves, sends again or runs into the handshake timeout.
        if (!admits(c, *hello)) return true;
        welcome(c);
        return connections_.count(id) > 0;
    }
    if (auto* rpc = std::get_if<ServerRpcMessage>(&message)) return handleServerRpc(c, *rpc);
    if (auto* data = std::get_if<BehaviourDataMessage>(&message)) return handleBehaviourData(c, *data);
    if (auto* ack = std::get_if<PoseAckMessage>(&message)) {
        c.poses.acknowledge(*ack);
        return true;
    }
    if (auto* ping = std::get_if<PingMessage>(&message)) {
        sendMessage(c, PongMessage{ping->clientTime, manager_.timeManager().tick()});
        return true;
    }
    if (std::holds_alternative<StatusRequestMessage>(message)) {
        sendMessage(c, StatusAnswerMessage{status()});
        return true;
    }
    // A second hello from a welcomed client ends up here as well.
    kick(id, "message a client does not send");
    return false;
}

bool ServerSession::handleServerRpc(Connection& c, ServerRpcMessage& m) {
    NetworkObject* object = registry_.find(m.objectId);
    if (!object || !SessionAccess::liveOnServer(*object)) return true;  // gone meanwhile: ignored
    const int id = c.id;
    const auto& behaviours = object->behaviours();
    // The behaviour index comes from the client and is checked before use; a bad one gives null,
    // which the next test treats like a bad call index.
    const auto* rpcs = m.behaviour < behaviours.size() ? &SessionAccess::rpcs(*behaviours[m.behaviour]) : nullptr;
    if (!rpcs || m.index >= rpcs->size() || (*rpcs)[m.index]->kind() != RpcKind::Server) {
        kick(id, "call to no such server call");
        return false;
    }
    RpcBase& rpc = *(*rpcs)[m.index];
    if (rpc.requireOwnership() == RequireOwnership::Yes && object->ownerId() != id)
        return dropForeign(c, *object, "server call");
    // If invoke() throws inside runGuarded(), the assignment does not happen and Ran stands, so a
    // failing handler is not held against the client.
    InvokeResult result = InvokeResult::Ran;
    // Set just for the synchronous run of the handler; takeCallTicket() reads it to learn whom to
    // charge.
    currentCaller_ = id;
    manager_.engine().runGuarded([&] { result = rpc.invoke(m.payload); });
    currentCaller_ = kNoConnection;
    if (result == InvokeResult::Malformed) {
        kick(id, "server call arguments do not decode");
        return false;
    }
    // Refused means the handler did not run, so `c` is still valid here.
    if (result == InvokeResult::Refused) return dropForeign(c, *object, "server call naming a missing or foreign object");
    // Looked up again because the handler may have removed its own caller. The flooding flag set
    // by takeCallTicket() is acted on here, once the handler has returned.
    auto it = connections_.find(id);
    if (it != connections_.end() && it->second.flooding) kick(id, "too many calls in flight");
    return connections_.count(id) > 0;
}

bool ServerSession::handleBehaviourData(Connection& c, BehaviourDataMessage& m) {
    NetworkObject* object = registry_.find(m.objectId);
    if (!object || !SessionAccess::liveOnServer(*object)) return true;
    const int id = c.id;
    if (m.behaviour >= object->behaviours().size() || m.index > 1) {
        kick(id, "data for no such behaviour");
        return false;
    }
    // Unlike a server call, which can waive ownership, data has no such option.
    if (object->ownerId() != id) return dropForeign(c, *object, "data");  // only the owner drives its behaviours
    NetworkBehaviour& b = *object->behaviours()[m.behaviour];
    bool ok = true;
    manager_.engine().runGuarded([&] { ok = SessionAccess::behaviourData(b, m.payload, id); });
    if (!ok) {
        kick(id, "behaviour data does not decode");
        return false;
    }
    return connections_.count(id) > 0;
}

namespace {

// One ticket's place: given back to its connection's count when the last copy goes.
struct CallPlace {
    // Weak, because work holding a ticket may outlast its connection; the count is then gone and
    // there is nothing to give back.
    std::weak_ptr<int> count;
    ~CallPlace() {
        if (auto n = count.lock()) --*n;
    }
};

}  // namespace

// Gives the running call a place among its client's calls in flight. Copies of a ticket share one
// CallPlace, so the count drops once, when the last copy goes. An empty ticket means the call is
// refused.
CallTicket ServerSession::takeCallTicket() {
    auto it = connections_.find(currentCaller_);
    if (it == connections_.end()) return CallTicket(std::make_shared<CallPlace>());  // the server's own work
    Connection& c = it->second;
    if (*c.callsInFlight >= settings_.maxCallsInFlight) {
        // With the defaults, a call that is refused one ticket costs 11 tokens: 1 as a message and
        // 10 here. A full bucket of 400 covers 36 of them without refill; the 37th finds 3 tokens
        // left and sets the flag. Kicking right here would despawn the player in the middle of the
        // handler.
        if (!c.limiter.take(now(), settings_.refusedCallCost)) c.flooding = true;
        return {};
    }
    ++*c.callsInFlight;
    auto place = std::make_shared<CallPlace>();
    place->count = c.callsInFlight;
    return CallTicket(std::move(place));
}

bool ServerSession::dropForeign(Connection& c, const NetworkObject& object, const char* what) {
    // An honest client never sends these, so one line tells the story; a stream of them is hostile.
    if (c.foreignCalls++ == 0)
        Log::Warn(std::string(what) + " on " + object.gameObject().name + " from client " + std::to_string(c.id) +
                  " dropped: it does not own the object");
    // With the default of 8, the first eight are dropped and the ninth disconnects. The count
    // lasts as long as the connection and does not decay.
    if (c.foreignCalls <= settings_.maxForeignCalls) return true;
    kick(c.id, "too many calls on objects it does not own");
    return false;
}

// --- joining and leaving ---------------------------------------------------------------------------

bool ServerSession::admits(Connection& c, const HelloMessage& hello) {
    std::string why;
    if (hello.protocolVersion != kProtocolVersion)
        why = "it speaks protocol " + std::to_string(hello.protocolVersion) + ", this server " +
              std::to_string(kProtocolVersion);
    else if (hello.sceneDigest != registry_.sceneDigest())
        why = "its scene objects differ from this server's";
    if (why.empty()) return true;
    // Ids would name other objects on each side: better no game than a wrong one.
    Log::Warn("client " + std::to_string(c.id) + " refused: " + why);
    c.refused = true;
    // The client gets the same text for either mismatch; the exact reason is in the server's log.
    sendHandshake(c, RefusedMessage{kVersionMismatchText});
    return false;
}

// The order matters: the welcome goes out first, then the live scene objects, then the spawned
// ones, and the client's own player is made last. That player is therefore absent from these lists
// and is announced by the broadcast in spawnPlayer().
void ServerSession::welcome(Connection& c) {
    const int id = c.id;
    sendHandshake(c, WelcomeMessage{id, std::uint16_t(manager_.tickRate()), manager_.timeManager().tick()});
    for (NetworkObject* o : registry_.sceneObjects())
        if (SessionAccess::liveOnServer(*o)) sendMessage(c, spawnMessageOf(*o));
    for (NetworkObject* o : registry_.spawnedObjects())
        if (SessionAccess::liveOnServer(*o)) sendMessage(c, spawnMessageOf(*o));
    c.welcomed = true;
    spawnPlayer(c);
    // Awake or OnStartServer code run by spawnPlayer() may have ended this connection, leaving `c`
    // dangling; hence the copied id.
    if (!connections_.count(id)) return;
    Log::Info("client " + std::to_string(id) + " connected");
    settings_.onClientConnected.Invoke(id);
}

void ServerSession::spawnPlayer(Connection& c) {
    // Without a prefab the client still joins, just with no player object.
    if (!manager_.playerPrefab) return;
    Engine& engine = manager_.engine();
    registry_.buildingSpawn = true;
    GameObject* root = nullptr;
    engine.runGuarded([&] { root = &manager_.playerPrefab(engine); });
    registry_.buildingSpawn = false;
    NetworkObject* object = root ? root->GetComponentInChildren<NetworkObject>(true) : nullptr;
    if (!object) {
        Log::Error("the player object has no NetworkObject; none spawned");
        if (root) root->Destroy();
        return;
    }
    // Spawned ids start at kFirstSpawnedId and count up, so no two spawns of a session share one.
    registry_.addSpawned(*object, nextObjectId_++);
    SessionAccess::setOwner(*object, c.id);
    // startObject() sets this again, but Awake already runs in FlushPending() and needs it. `c` is
    // not used past that call, since game code may remove the connection there.
    SessionAccess::setLiveOnServer(*object, &manager_, true);
    c.player = object;
    engine.FlushPending();  // Awake sees the object as the server's copy
    startObject(*object);
    // Sent after startObject(), so the state in the message includes what OnStartServer changed.
    broadcast(encode(spawnMessageOf(*object)), Channel::Reliable);
}

SpawnMessage ServerSession::spawnMessageOf(NetworkObject& object) {
    SpawnMessage m;
    m.objectId = object.objectId();
    m.ownerId = object.ownerId();
    m.sceneObject = object.isSceneObject();
    m.position = object.gameObject().localPosition;
    m.rotation = object.gameObject().localRotation;
    m.state = writeFullState(object);
    return m;
}

// OnStopServer runs first, while the object is still live and registered. The caller destroys the
// game object itself; this just ends its network life.
void ServerSession::despawn(NetworkObject& object) {
    for (NetworkBehaviour* b : object.behaviours())
        manager_.engine().runGuarded([b] { b->OnStopServer(); });
    SessionAccess::setLiveOnServer(object, &manager_, false);
    registry_.remove(object);
    broadcast(encode(DespawnMessage{object.objectId()}), Channel::Reliable);
    for (auto& [id, c] : connections_) {
        // Clearing the pointer keeps removeConnection() from later despawning a player that game
        // code has already destroyed.
        if (c.player == &object) c.player = nullptr;
        c.poses.forget(object.objectId());
    }
}

void ServerSession::objectDestroyed(NetworkObject& object) {
    // A spawned object destroyed by game code leaves every client too; scene objects stay there.
    if (object.isSceneObject()) {
        // No despawn message and no OnStopServer here: the object just stops being live, so client
        // calls naming it are ignored and new clients are not sent it.
        SessionAccess::setLiveOnServer(object, &manager_, false);
        return;
    }
    despawn(object);
}

void ServerSession::removeConnection(int id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    const bool welcomed = it->second.welcomed;
    NetworkObject* player = it->second.player;
    // Erased before any game code runs, so handlers no longer find the client and a nested call
    // for the same id returns early. What is needed later was copied out above.
    connections_.erase(it);
    if (player) {
        despawn(*player);
        player->gameObject().Destroy();
    }
    // A peer that never finished its handshake leaves without an event. For the others it comes
    // last, after the player is despawned.
    if (welcomed) {
        Log::Info("client " + std::to_string(id) + " disconnected");
        settings_.onClientDisconnected.Invoke(id);
    }
}

// Removes the connection at once instead of waiting for the transport's Disconnected event, so a
// Connection reference held by the caller is dead afterwards. An unknown id does nothing, and the
// reason goes to the log, not to the client.
void ServerSession::kick(int id, const char* reason) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Log::Warn("disconnecting client " + std::to_string(id) + ": " + reason);
    transports_[it->second.transport]->disconnect(it->second.peer);
    removeConnection(id);
}

}  // namespace kampus::net
