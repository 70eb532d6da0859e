/*
 * Builds one server and two client engines in a single process from the same lift layout and steps
 * them by hand, so a test decides how far each clock runs. The constructor starts the server on
 * port 0 and keeps the UDP port it reports, which join later gives to a client. After that,
 * serverUntil moves the server alone, while stepAll moves all three engines in turn.
 */
#include "tests/world/LiftWorld.h"

#include <stdexcept>

#include "platform/net/NetworkObject.h"
#include "tests/support/Pump.h"

namespace kampus::test {

scenes::LiftLayout testLiftLayout() {
    scenes::LiftLayout layout;
    layout.position = {0, 0, 0};
    // Height is 4 times the floor index, so a car at floor 3 stands at 12.
    layout.floorHeights = {0, 4, 8, 12, 16, 20};
    layout.startFloor = 2;
    layout.timeToOpenClose = 1;
    layout.timeToWait = 2;
    layout.LiftSpeed = 3;
    return layout;
}

namespace {
void build(LiftSide& side, const TempDir& dir, const std::string& prefs) {
    side.engine = std::make_unique<Engine>(testConfig(dir, prefs));
    side.engine->MakeCurrent();
    side.lift = scenes::LiftPrefab(*side.engine, testLiftLayout());
    side.manager = &side.engine->CreateObject("NetworkManager").AddComponent<net::NetworkManager>();
    side.manager->playerPrefab = [](Engine& e) -> GameObject& {
        GameObject& p = e.CreateObject("Player");
        p.AddComponent<net::NetworkObject>();
        return p;
    };
    side.engine->FlushPending();
}
}  // namespace

LiftWorld::LiftWorld() {
    build(server, dir, "server.json");
    build(c1, dir, "c1.json");
    build(c2, dir, "c2.json");
    // Tests step the server's clock far ahead of the clients'; silence is no reason to drop them.
    server.manager->server().idleTimeout = 1e6;
    server.manager->server().handshakeTimeout = 1e6;
    if (!server.manager->server().StartConnection(0, 0)) throw std::runtime_error("server did not start");
    udpPort = server.manager->server().udpPort();
    server.engine->Frame(0);
}

LiftWorld::~LiftWorld() {
    // The clients end first, while the server they may be joined to still exists.
    c2.engine.reset();
    c1.engine.reset();
    server.engine.reset();
}

double LiftWorld::serverUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
    server.engine->MakeCurrent();
    for (double t = 0; t <= maxSeconds; t += dt) {
        // The condition is tested before each frame, so one that already holds returns 0 without a
        // frame being run.
        if (done()) return t;
        server.engine->Frame(dt);
    }
    // The loop's last frame has not been tested yet, hence one more look here.
    return done() ? maxSeconds : -1;
}

void LiftWorld::join(LiftSide& client) {
    auto& nm = client.manager->client();
    nm.SetClientAddress("127.0.0.1");
    nm.SetPort(udpPort);
    nm.SetTransport(net::TransportKind::Udp);
    ASSERT_TRUE(nm.StartConnection());
    // The server's engine must run too, or the connection attempt would get no answer.
    ASSERT_TRUE(pumpUntil({server.engine.get(), c1.engine.get(), c2.engine.get()},
                          [&] { return nm.started() && client.lift.manager->networkObject()->IsClient(); }));
}

bool LiftWorld::stepAll(const std::function<bool()>& done, double maxSeconds, double dt) {
    for (double t = 0; t < maxSeconds; t += dt) {
        if (done()) return true;
        for (Engine* e : {server.engine.get(), c1.engine.get(), c2.engine.get()}) {
            e->MakeCurrent();
            e->Frame(dt);
            e->WaitForIo(1);
        }
    }
    return done();
}

}  // namespace kampus::test
