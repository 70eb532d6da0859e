/*
 * Builds one server engine and a number of client engines and moves them in step. Each gets a
 * NetworkManager whose transports come from link_, and the link reads now_ as its clock, so
 * packets become due only as step advances it. The constructor starts the server; a client joins
 * when the test calls connect, and its connection id is then used to find its player on an engine.
 */
#include "tests/support/MemoryWorld.h"

#include <string>

#include "platform/net/ObjectRegistry.h"

namespace kampus::test {

// One port is enough: only the link listens on it.
constexpr std::uint16_t kPort = 7770;

MemoryWorld::MemoryWorld(int clients, const std::function<void(Engine&)>& buildScene,
                         std::function<GameObject&(Engine&)> playerPrefab, unsigned seed)
    : link_([this] { return now_; }, seed) {
    auto make = [&](const std::string& prefs) {
        auto e = std::make_unique<Engine>(testConfig(dir_, prefs));
        e->MakeCurrent();
        // The manager first: scene objects find it when they wake.
        auto& manager = e->CreateObject("NetworkManager").AddComponent<net::NetworkManager>();
        manager.playerPrefab = playerPrefab;
        manager.server().transportFactory = [this] { return link_.makeServer(); };
        manager.client().transportFactory = [this] { return link_.makeClient(); };
        manager.client().SetPort(kPort);
        e->FlushPending();
        buildScene(*e);
        e->FlushPending();
        return e;
    };
    server_ = make("server.json");
    for (int i = 0; i < clients; ++i) clients_.push_back(make("client" + std::to_string(i) + ".json"));
    if (!managerOf(*server_).server().StartConnection(kPort, 0)) throw std::runtime_error("the memory server did not start");
}

MemoryWorld::~MemoryWorld() {
    // Clients leave before the server goes, as they would over a real link.
    clients_.clear();
    server_.reset();
}

void MemoryWorld::step(double seconds, double dt) {
    // Rounded to whole frames: 0.1 s at 1/60 gives 6. At least one frame runs, even for 0 seconds.
    const int frames = std::max(1, int(seconds / dt + 0.5));
    for (int i = 0; i < frames; ++i) {
        now_ += dt;
        server_->Frame(dt);
        for (auto& c : clients_) c->Frame(dt);
    }
}

bool MemoryWorld::stepUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
    // The condition is tested before each frame and once after the last, so no time passes if it
    // holds already.
    for (double t = 0; t < maxSeconds; t += dt) {
        if (done()) return true;
        step(dt, dt);
    }
    return done();
}

bool MemoryWorld::connect(int i) {
    auto& client = managerOf(*clients_.at(std::size_t(i))).client();
    if (!client.StartConnection()) return false;
    // A started client may not have its player yet, so the wait also covers the copies on both
    // engines.
    return stepUntil([&] { return client.started() && playerIn(*server_, i) && playerIn(*clients_[std::size_t(i)], i); });
}

net::NetworkObject* MemoryWorld::playerIn(Engine& e, int i) {
    // The id comes from client i even when e is another engine, because ownerId names the owner by
    // that id everywhere.
    const int connection = managerOf(*clients_.at(std::size_t(i))).client().connectionId();
    if (connection == net::kNoConnection) return nullptr;
    for (net::NetworkObject* o : e.service<net::ObjectRegistry>().spawnedObjects())
        if (o->ownerId() == connection) return o;
    return nullptr;
}

}  // namespace kampus::test
