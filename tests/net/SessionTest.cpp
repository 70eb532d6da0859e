// Connecting, leaving, failing to connect, and the player object that follows each connection.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/net/Messages.h"
#include "tests/net/NetFixture.h"

namespace kampus::test {
namespace {

using net::LocalConnectionState;
using net::TransportKind;

class SessionTest : public NetFixture {};

// `out` is captured by reference and the subscription stays on the client, so the vector has to
// live for as long as states may still be reported to it.
void record(net::ClientManager& client, std::vector<LocalConnectionState>& out) {
    client.onClientConnectionState.Subscribe([&out](LocalConnectionState s) { out.push_back(s); });
}

TEST_F(SessionTest, ConnectionStatesComeInOrderOverBothTransports) {
    for (TransportKind kind : {TransportKind::Udp, TransportKind::WebSocket}) {
        SCOPED_TRACE(kind == TransportKind::Udp ? "udp" : "websocket");
        auto& client = managerOf(*c1).client();
        std::vector<LocalConnectionState> states;
        // Both rounds use the same c1, so the recorder of the round before is still subscribed
        // here, and its vector has gone out of scope. Clearing must come before anything can
        // report a state.
        client.onClientConnectionState.Clear();
        record(client, states);
        connect(*c1, kind);
        // Waits for at least two states, not exactly two, so that a surplus state fails the
        // comparison below with its contents printed.
        ASSERT_TRUE(pump([&] { return states.size() >= 2; }));
        EXPECT_EQ(states, (std::vector{LocalConnectionState::Starting, LocalConnectionState::Started}));
        EXPECT_GE(client.connectionId(), 1);

        disconnect(*c1);
        // Four states are the two from connecting plus Stopping and Stopped. Waiting for the
        // server to drop the client as well lets the next round start from an empty server.
        ASSERT_TRUE(pump([&] { return states.size() >= 4 && managerOf(*server).server().clientCount() == 0; }));
        EXPECT_EQ(states, (std::vector{LocalConnectionState::Starting, LocalConnectionState::Started,
                                       LocalConnectionState::Stopping, LocalConnectionState::Stopped}));
        EXPECT_EQ(client.connectionId(), net::kNoConnection);
    }
}

TEST_F(SessionTest, AHelloOfAnotherProtocolOrSceneIsRefusedWithAReason) {
    const net::HelloMessage honest = helloOf(*server);
    struct Case {
        const char* name;
        net::HelloMessage hello;
        bool welcomed;
    };
    // Each refused case changes one field of a hello that the server accepts, so the refusal can
    // be put down to that field. Flipping the lowest bit with ^ 1 gives a different digest
    // whatever its value. The welcomed case stays last, so that no accepted peer from an earlier
    // round can disturb the client count checked after a refusal.
    const Case cases[] = {
        {"an older protocol", {std::uint16_t(net::kProtocolVersion - 1), honest.sceneDigest}, false},
        {"other scene objects", {net::kProtocolVersion, honest.sceneDigest ^ 1}, false},
        {"the same protocol and scene", honest, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(udpPort);
        // Only the server is pumped here, so the raw peer has to be serviced by hand on every
        // poll. The comma operator drops the result of service() and hands the second operand to
        // the pump as the condition.
        ASSERT_TRUE(pumpUntil(*server, [&] { return peer.service(), peer.connected; }));
        peer.send(net::encode(c.hello));
        ASSERT_TRUE(pumpUntil(*server, [&] { return peer.service(), !peer.received.empty(); }));
        // Only the first message is looked at: the welcome or the refusal has to come before
        // anything else.
        auto answer = net::decodeMessage(peer.received.front());
        ASSERT_TRUE(answer.has_value());
        if (c.welcomed) {
            EXPECT_TRUE(std::holds_alternative<net::WelcomeMessage>(*answer));
        } else {
            ASSERT_TRUE(std::holds_alternative<net::RefusedMessage>(*answer));
            EXPECT_EQ(std::get<net::RefusedMessage>(*answer).reason, "Versi klien dan server berbeda");
            EXPECT_EQ(managerOf(*server).server().clientCount(), 0);
        }
    }
}

TEST_F(SessionTest, AClientWhoseSceneObjectsDifferIsToldWhyAndStops) {
    // One more networked object than the server's scene: every id after it would mean another object.
    GameObject& extra = c1->CreateObject("Extra");
    extra.AddComponent<net::NetworkObject>();
    extra.AddComponent<Notice>();
    // The extra object has to be in c1's scene before the connection starts, because the refusal
    // under test depends on the two scenes already differing by then.
    c1->FlushPending();
    auto& client = managerOf(*c1).client();
    std::vector<LocalConnectionState> states;
    record(client, states);
    std::vector<std::string> reasons;
    client.onConnectionRefused.Subscribe([&](const std::string& r) { reasons.push_back(r); });
    Log::Capture log;
    // True means only that the attempt began. The refusal arrives later, through the state and
    // refusal callbacks, which is why both were subscribed first.
    ASSERT_TRUE(client.StartConnection());
    ASSERT_TRUE(pump([&] { return !states.empty() && states.back() == LocalConnectionState::Stopped; }));
    EXPECT_EQ(reasons, std::vector<std::string>{"Versi klien dan server berbeda"});
    EXPECT_TRUE(log.contains("the server refused this client: Versi klien dan server berbeda"));
    EXPECT_TRUE(log.contains("scene objects differ"));
    EXPECT_EQ(managerOf(*server).server().clientCount(), 0);
    EXPECT_TRUE(players(*c1).empty());

    connect(*c2);  // the same scene as the server's is welcome
}

TEST_F(SessionTest, ConnectingToAClosedPortReportsStoppedAfterTheTimeOut) {
    // One closed port serves both settings below, so whichever transport the round picks runs into
    // it.
    const std::uint16_t closed = std::uint16_t(freePort());
    for (TransportKind kind : {TransportKind::Udp, TransportKind::WebSocket}) {
        SCOPED_TRACE(kind == TransportKind::Udp ? "udp" : "websocket");
        auto& client = managerOf(*c1).client();
        client.SetPort(closed);
        client.SetWebSocketPort(closed);
        client.SetTransport(kind);
        client.SetConnectTimeout(0.3);
        std::vector<LocalConnectionState> states;
        client.onClientConnectionState.Clear();
        record(client, states);
        ASSERT_TRUE(client.StartConnection());
        // The server takes no part in a failed attempt, so pumping c1 alone is enough for its 0.3
        // second time-out to pass.
        ASSERT_TRUE(pumpUntil(*c1, [&] { return states.size() >= 2; }));
        EXPECT_EQ(states, (std::vector{LocalConnectionState::Starting, LocalConnectionState::Stopped}));
        EXPECT_FALSE(client.started());
        // A new attempt may start at once after the failure.
        client.SetPort(udpPort);
        client.SetWebSocketPort(wsPort);
        connect(*c1, kind);
        disconnect(*c1);
        // The recorder has been subscribed since before the failed attempt, so the total is six:
        // Starting and Stopped from the failure, then Starting, Started, Stopping and Stopped from
        // the connection that worked.
        ASSERT_TRUE(pump([&] { return states.size() == 6 && managerOf(*server).server().clientCount() == 0; }));
        EXPECT_EQ(states.back(), LocalConnectionState::Stopped);
    }
}

TEST_F(SessionTest, EachConnectionGetsOnePlayerThatLeavesWithIt) {
    std::vector<int> joined, left;
    auto& srv = managerOf(*server).server();
    srv.onClientConnected.Subscribe([&](int id) { joined.push_back(id); });
    srv.onClientDisconnected.Subscribe([&](int id) { left.push_back(id); });
    connect(*c1);
    connect(*c2);
    connect(*c3);

    // The server holds a copy of every player but has none of its own, so three connections give
    // three players on all four engines.
    for (Engine* e : {server.get(), c1.get(), c2.get(), c3.get()}) EXPECT_EQ(players(*e).size(), 3u);
    for (Engine* c : {c1.get(), c2.get(), c3.get()}) {
        // Counting the owned players catches a second owner, which looking up this client's own
        // player would not show.
        int owned = 0;
        for (Player* p : players(*c)) owned += p->IsOwner() ? 1 : 0;
        EXPECT_EQ(owned, 1);
        Player* mine = playerOf(*c, *c);
        ASSERT_NE(mine, nullptr);
        EXPECT_TRUE(mine->IsOwner());
        EXPECT_EQ(mine->clientStarts, 1);
        Player* onServer = playerOf(*server, *c);
        ASSERT_NE(onServer, nullptr);
        EXPECT_TRUE(onServer->IsServer());
        EXPECT_FALSE(onServer->IsOwner());
        EXPECT_EQ(onServer->serverStarts, 1);
        // Compares pointers: the server's lookup by connection id must give the very object in its
        // scene, not just one with equal values.
        EXPECT_EQ(srv.playerObject(managerOf(*c).client().connectionId()), onServer->networkObject());
    }
    EXPECT_EQ(joined.size(), 3u);

    // Read before disconnecting, because the client's id goes back to kNoConnection once it has
    // stopped.
    const int leaving = managerOf(*c2).client().connectionId();
    disconnect(*c2);
    ASSERT_TRUE(pump([&] { return players(*server).size() == 2 && players(*c1).size() == 2 && players(*c3).size() == 2; }));
    EXPECT_EQ(left, std::vector<int>{leaving});
    EXPECT_EQ(srv.clientCount(), 2);
    EXPECT_TRUE(players(*c2).empty());  // the leaver's copies of spawned objects are gone too
    // Scene objects belong to the scene and not to the connection, so the board outlives the
    // disconnect and only loses its client role, while the spawned players are removed.
    EXPECT_TRUE(board(*c2).networkObject()->isSceneObject());
    EXPECT_FALSE(board(*c2).IsClient());
    srv.onClientConnected.Clear();  // the recorders end with this test, before the engines do
    srv.onClientDisconnected.Clear();
}

TEST_F(SessionTest, PingsGiveARoundTripAndStatusAnswersCountClients) {
    connect(*c1);
    connect(*c2);
    auto& time = managerOf(*c1).timeManager();
    // The round trip means something only after a first ping has been answered, so the sample
    // count is awaited before the value is read.
    ASSERT_TRUE(pump([&] { return time.roundTripSamples() >= 1; }));
    EXPECT_GE(time.RoundTripTime(), 0.0);
    EXPECT_LT(time.RoundTripTime(), 1000.0);

    advanceAll(0.5);  // some server frames to measure
    std::optional<net::ServerStatus> answer;
    managerOf(*c1).client().onServerStatus.Subscribe([&](const net::ServerStatus& s) { answer = s; });
    managerOf(*c1).client().RequestServerStatus();
    ASSERT_TRUE(pump([&] { return answer.has_value(); }));
    // The client that asks is counted too: c1 and c2 make two.
    EXPECT_EQ(answer->clientCount, 2u);
    EXPECT_GT(answer->tick, 0u);
    // Only the order of the figures is checked, since median, 99th percentile and maximum keep it
    // on a machine of any speed.
    EXPECT_LE(answer->tickMsP50, answer->tickMsP99);
    EXPECT_LE(answer->tickMsP99, answer->tickMsMax);
}

TEST_F(SessionTest, TicksFollowTheEngineClockAndClientsAdoptTheServerRate) {
    // Set before c1 connects, because the client is expected to take the rate over from the server
    // while connecting.
    managerOf(*server).SetTickRate(20);
    connect(*c1);
    EXPECT_EQ(managerOf(*c1).tickRate(), 20);
    int ticks = 0;
    managerOf(*c1).timeManager().OnTick.Subscribe([&] { ++ticks; });
    // The counter is compared with its value at this point, so ticks that passed while connecting
    // do not matter.
    const auto start = managerOf(*c1).timeManager().tick();
    c1->Advance(1.0);
    // One second of engine time at 20 ticks a second gives exactly 20. Wall time plays no part, so
    // the test can ask for equality, and the event and the counter must agree.
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(managerOf(*c1).timeManager().tick(), start + 20);
}

}  // namespace
}  // namespace kampus::test
