/*
 * Builds the same scene in a server engine and three client engines, starts the server, and gives
 * tests the means to join, leave and move time. The server must be listening before the clients
 * can be given their ports, so the constructor and restartServer both start it first and then pass
 * the ports on. Joins are recognised by the server's client count rising by one, so they have to
 * be made one after another.
 */
#include "tests/net/NetFixture.h"

#include "platform/net/Messages.h"
#include "platform/net/ObjectRegistry.h"

namespace kampus::test {

// The order of the components is part of the contract: raw messages in the tests address Player as
// behaviour 0, NetworkTransform as 1 and NetworkAnimator as 2. Adding one in between shifts those
// numbers.
GameObject& buildPlayer(Engine& engine) {
    GameObject& root = engine.CreateObject("Player");
    root.AddComponent<net::NetworkObject>();
    root.AddComponent<Player>();
    root.AddComponent<net::NetworkTransform>();
    // The body sits under the root, as the avatar bodies do; inactive parts still count.
    GameObject& body = root.AddChild("Body");
    body.AddComponent<Animator>();
    body.AddComponent<net::NetworkAnimator>().parameters = {"Wave", "Dance", "Walk"};
    return root;
}

// Runs once for each engine, and the objects must be the same in all of them because the hello
// carries a digest of the scene. The fixture also finds the lift by its name.
void buildScene(Engine& engine) {
    GameObject& panel = engine.CreateObject("Panel");
    panel.SetActive(false);
    GameObject& notice = panel.AddChild("Notice");
    notice.AddComponent<net::NetworkObject>();
    notice.AddComponent<Notice>();

    GameObject& boardObject = engine.CreateObject("Board");
    boardObject.AddComponent<net::NetworkObject>();
    boardObject.AddComponent<Board>();

    GameObject& liftObject = engine.CreateObject("Lift");
    liftObject.AddComponent<net::NetworkObject>();
    liftObject.AddComponent<net::NetworkTransform>().authority = net::TransformAuthority::Server;
    GameObject& door = liftObject.AddChild("Door");
    door.AddComponent<Animator>();
    door.AddComponent<net::NetworkAnimator>().parameters = {"Open"};

    auto& manager = engine.CreateObject("NetworkManager").AddComponent<net::NetworkManager>();
    // The prefab is a function that builds into the engine it is given, so each engine makes its
    // own copy of a player.
    manager.playerPrefab = [](Engine& e) -> GameObject& { return buildPlayer(e); };
}

// Settings are changed while the server is stopped, so the new start already uses them. Unlike the
// constructor, this tries only one WebSocket port and throws if the start fails.
void NetFixture::restartServer(const std::function<void(net::ServerManager&)>& configure) {
    auto& nm = managerOf(*server);
    nm.server().StopConnection();
    configure(nm.server());
    wsPort = std::uint16_t(freePort());
    if (!nm.server().StartConnection(0, wsPort)) throw std::runtime_error("server did not start again");
    udpPort = nm.server().udpPort();
    for (Engine* c : {c1.get(), c2.get(), c3.get()}) {
        managerOf(*c).client().SetPort(udpPort);
        managerOf(*c).client().SetWebSocketPort(wsPort);
    }
}

NetFixture::NetFixture() {
    auto make = [&](const char* prefs) {
        auto e = std::make_unique<Engine>(testConfig(dir, prefs));
        e->MakeCurrent();
        buildScene(*e);
        e->FlushPending();
        return e;
    };
    // Each engine gets its own preferences file in the shared temporary directory, so their
    // settings do not mix.
    server = make("server.json");
    c1 = make("c1.json");
    c2 = make("c2.json");
    c3 = make("c3.json");
    auto& nm = managerOf(*server);
    // A free port can be taken by another test program between the probe and the bind: try a few.
    bool started = false;
    for (int tries = 0; tries < 5 && !started; ++tries) {
        wsPort = std::uint16_t(freePort());
        started = nm.server().StartConnection(0, wsPort);
    }
    // A throw is used because the ASSERT macros return from the function they are in and cannot be
    // used in a constructor.
    if (!started) throw std::runtime_error("server did not start");
    // The start was given UDP port 0, which leaves the choice to the system, so the real number
    // can be read only afterwards.
    udpPort = nm.server().udpPort();
    for (Engine* c : {c1.get(), c2.get(), c3.get()}) {
        auto& client = managerOf(*c).client();
        client.SetClientAddress("127.0.0.1");
        client.SetPort(udpPort);
        client.SetWebSocketPort(wsPort);
    }
}

NetFixture::~NetFixture() {
    // Clients first, so the server sees them leave rather than time out.
    c3.reset();
    c2.reset();
    c1.reset();
    server.reset();
}

// A failed ASSERT here returns from this function only; the calling test goes on.
void NetFixture::connect(Engine& client, net::TransportKind transport) {
    auto& nm = managerOf(client);
    nm.client().SetTransport(transport);
    ASSERT_TRUE(nm.client().StartConnection());
    // For a second client the count is 1 before, and the pump waits for 2 clients on the server
    // and 2 players in the new client's own engine.
    const int before = managerOf(*server).server().clientCount();
    ASSERT_TRUE(pump([&] {
        return nm.client().started() && managerOf(*server).server().clientCount() == before + 1 &&
               int(players(client).size()) == before + 1;
    }));
}

net::HelloMessage NetFixture::helloOf(Engine& e) {
    return {net::kProtocolVersion, e.service<net::ObjectRegistry>().sceneDigest()};
}

// The hello goes out only once the transport is connected, and it carries the server's own scene
// digest so that it matches. Checks are EXPECT because a function that returns a value cannot use
// ASSERT, so a peer is returned even after a failure. Only the server is pumped, so other clients
// learn of the new player later.
std::unique_ptr<RawPeer> NetFixture::joinRaw() {
    auto peer = std::make_unique<RawPeer>(udpPort);
    const int before = managerOf(*server).server().clientCount();
    EXPECT_TRUE(pumpUntil(*server, [&] { return peer->service(), peer->connected; }));
    peer->send(net::encode(helloOf(*server)));
    EXPECT_TRUE(pumpUntil(*server, [&] { return peer->service(), managerOf(*server).server().clientCount() == before + 1; }));
    return peer;
}

// This does not wait; a test that needs the place freed must pump until the server's count has
// fallen.
void NetFixture::disconnect(Engine& client) { managerOf(client).client().StopConnection(); }

void NetFixture::advanceAll(double seconds) {
    const double dt = 1.0 / 60.0;
    // Adding 0.5 rounds to the nearest frame, so 0.2 s gives 12 frames even if the division lands
    // just below 12. At least one frame runs, even for zero seconds.
    const int frames = int(seconds / dt + 0.5);
    for (int i = 0; i < std::max(1, frames); ++i)
        for (Engine* e : {server.get(), c1.get(), c2.get(), c3.get()}) e->Frame(dt);
}

bool NetFixture::advanceUntil(const std::function<bool()>& done, double maxSeconds) {
    const double dt = 1.0 / 60.0;
    for (double t = 0; t < maxSeconds; t += dt) {
        if (done()) return true;
        for (Engine* e : {server.get(), c1.get(), c2.get(), c3.get()}) {
            e->Frame(dt);
            e->WaitForIo(1);
        }
    }
    // The condition is checked before each round, so this last check covers what the final round
    // brought about.
    return done();
}

// The id comes from the client's own connection and is then looked up among the players in the
// other engine. The result is null when that engine has no copy yet.
Player* NetFixture::playerOf(Engine& e, Engine& client) {
    const int id = managerOf(client).client().connectionId();
    for (Player* p : players(e))
        if (p->OwnerId() == id) return p;
    return nullptr;
}

}  // namespace kampus::test
