/*
 * Runs one engine's networking from its frame. Awake enters the manager in the registry and adds
 * Loop to the engine's services, through which pollFrame and waitIo are called. A frame polls the
 * sessions, runs the network ticks that are due and then flushes, so work done in the ticks is
 * followed by a flush in the same frame.
 */
#include "platform/net/NetworkManager.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/net/ClientSession.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ServerSession.h"
#include "platform/net/SessionAccess.h"

namespace kampus::net {

// The manager's hook into the engine's frame: polled once per frame, waited on for I/O.
class NetworkManager::Loop : public EngineService {
public:
    explicit Loop(NetworkManager& m) : manager_(m) {}
    void pollFrame() override { manager_.pollFrame(); }
    void waitIo(int ms) override { manager_.waitIo(ms); }

private:
    NetworkManager& manager_;
};

NetworkManager::NetworkManager() : server_(*this), client_(*this), loop_(std::make_unique<Loop>(*this)) {}

// Defined here because deleting loop_ needs the complete Loop, which the header only declares.
NetworkManager::~NetworkManager() = default;

NetworkManager* NetworkManager::Find(Engine& engine) { return engine.service<ObjectRegistry>().manager; }

void NetworkManager::Awake() {
    engine().service<ObjectRegistry>().manager = this;
    engine().addService(loop_.get());
}

void NetworkManager::OnDestroy() {
    // Both sides stop while the manager is still registered, so code run by the stopping can find
    // it.
    client_.StopConnection();
    client_.destroyRetired();
    server_.StopConnection();
    engine().removeService(loop_.get());
    auto& registry = engine().service<ObjectRegistry>();
    // Another manager may have woken since and taken the entry, which must then stay.
    if (registry.manager == this) registry.manager = nullptr;
}

void NetworkManager::pollFrame() {
    const auto started = std::chrono::steady_clock::now();
    ServerSession* server = SessionAccess::server(*this);
    if (server) server->poll();
    if (ClientSession* c = SessionAccess::client(*this)) c->poll();
    client_.destroyRetired();

    // Unscaled time keeps the ticks going while game time is slowed or paused.
    const int ticks = time_.accumulate(engine().time().unscaledDeltaTime);
    for (int i = 0; i < ticks; ++i) {
        time_.advanceTick();
        time_.OnTick.Invoke();
        // Fetched again because an OnTick handler may have stopped or started the server, leaving
        // the earlier pointer out of date.
        if ((server = SessionAccess::server(*this))) server->tick();
        if (ClientSession* c = SessionAccess::client(*this)) c->tick();
    }

    if ((server = SessionAccess::server(*this))) {
        server->flushSync();
        server->flush();
        server->recordWork(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    } else {
        // Scene objects that woke without a server to start them need no tracking.
        engine().service<ObjectRegistry>().takeNewSceneObjects();
    }
    if (ClientSession* c = SessionAccess::client(*this)) c->flush();
    client_.destroyRetired();
    client_.raisePendingStates();
}

void NetworkManager::waitIo(int ms) {
    if (ServerSession* s = SessionAccess::server(*this)) s->waitIo(ms);
    else if (ClientSession* c = SessionAccess::client(*this)) c->waitIo(ms);
}

}  // namespace kampus::net
