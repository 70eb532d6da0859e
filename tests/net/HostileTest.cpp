// Peers that do not play by the rules: junk datagrams, malformed or out-of-place messages, calls on
// objects they do not own, floods and silence. Each is dropped or disconnected; the others play on.
#include <gtest/gtest.h>

#include <random>

#include "platform/log/Log.h"
#include "platform/net/Messages.h"
#include "platform/net/PoseCodec.h"
#include "tests/net/NetFixture.h"
#include "tests/net/RawPeer.h"

namespace kampus::test {
namespace {

using namespace net;
using Bytes = std::vector<std::uint8_t>;

// c1 is the honest client in these tests: it joins first, and what it sees tells whether a bad
// peer has hurt anybody else. Raw peers are the misbehaving side and talk to the server without an
// engine.
class HostileTest : public NetFixture {
protected:
    // c1 still plays: a call goes to the server and comes back.
    bool stillPlays() {
        // Lines heard earlier stay in the list, so the count before the post is the base. With 2
        // lines already heard the pump waits for exactly 3, which shows that the call reached the
        // server and its relay came back.
        const auto heard = board(*c1).lines.size();
        board(*c1).Post("c1", "still here");
        return pump([&] { return board(*c1).lines.size() == heard + 1; });
    }
    // The id is read from the server's copy of the player. The owner must be connected already,
    // because playerOf returns null when no player belongs to it.
    std::uint32_t playerId(Engine& owner) { return playerOf(*server, owner)->networkObject()->objectId(); }
};

// A fixed seed makes mt19937 give the same 300 datagrams in each run, so a failure can be
// repeated. Lengths run from 0 to 119 bytes, so empty datagrams can occur as well.
TEST_F(HostileTest, JunkDatagramsChangeNothing) {
    connect(*c1);
    std::mt19937 random(1234);
    for (int i = 0; i < 300; ++i) {
        Bytes junk(random() % 120);
        for (auto& b : junk) b = std::uint8_t(random());
        sendDatagram(udpPort, junk);
    }
    // Truncated ENet-looking headers too: a peer id and a sent time, then nothing.
    for (std::size_t n = 0; n < 12; ++n) sendDatagram(udpPort, Bytes(n, 0x00));
    // The round trip runs before the counts are checked, so the server has run frames since the
    // junk was sent. A datagram mistaken for a join would show as a second client or player.
    EXPECT_TRUE(stillPlays());
    EXPECT_EQ(managerOf(*server).server().clientCount(), 1);
    EXPECT_EQ(players(*c1).size(), 1u);
}

TEST_F(HostileTest, MalformedOrOutOfPlaceMessagesDisconnectTheirSender) {
    connect(*c1);
    // The value 7 is a marker that must outlive each bad message. Waiting for c1 to see it means
    // the cases start from a settled state.
    board(*server).count.Set(7);
    ASSERT_TRUE(pump([&] { return board(*c1).count == 7; }));
    const std::uint32_t boardId = board(*server).networkObject()->objectId();
    Bytes postArgs;
    detail::encodeArgs(postArgs, std::string("eve"), std::string("hi"));
    // One byte less than the whole arguments, so the call is well addressed and only its arguments
    // are incomplete.
    const Bytes cutArgs(postArgs.begin(), postArgs.end() - 1);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A call is addressed by object id, behaviour index and call index. On the board, Post is 0
    // and Heard is 1, in the order they are declared, so reordering those members changes what
    // these rows test. Each row departs from a good exchange in one respect, so a disconnect can
    // be put down to that respect.
    const Case cases[] = {
        {"unknown type", {0xEE, 1, 2}},
        {"empty", {}},
        {"truncated call", Bytes{std::uint8_t(MessageType::ServerRpc), 0, 0}},
        {"call arguments cut short", encode(ServerRpcMessage{boardId, 0, 0, cutArgs})},
        {"call arguments with a byte too many", encode(ServerRpcMessage{boardId, 0, 0, [&] { auto b = postArgs; b.push_back(0); return b; }()})},
        {"no such call", encode(ServerRpcMessage{boardId, 0, 9, {}})},
        {"an observers call sent to the server", encode(ServerRpcMessage{boardId, 0, 1, postArgs})},
        {"no such behaviour", encode(ServerRpcMessage{boardId, 5, 0, postArgs})},
        {"a second hello", encode(HelloMessage{})},
        {"a message only servers send", encode(WelcomeMessage{1, 30, 0})},
    };
    // Each case ends with its peer disconnected, so each needs a fresh one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto peer = joinRaw();
        peer->send(c.bytes);
        // pump drives only the four engines, so the raw peer must be serviced inside the condition
        // or it would not notice the disconnect. The comma operator discards the first result and
        // returns the flag.
        ASSERT_TRUE(pump([&] { return peer->service(), peer->disconnected; }));
        // Both ends must be back to c1 alone before the next round, since joinRaw waits for the
        // count to rise by exactly one, here from 1 to 2.
        ASSERT_TRUE(pump([&] { return managerOf(*server).server().clientCount() == 1 && players(*c1).size() == 1; }));
        EXPECT_EQ(board(*server).count.value(), 7);
        EXPECT_TRUE(board(*c1).lines.empty() || board(*c1).lines.back() != "eve:hi");
    }
    EXPECT_TRUE(stillPlays());

    // The accepted twin: the same call with whole arguments runs.
    auto peer = joinRaw();
    // This uses the same postArgs as the rows above, which shows that those were refused for their
    // defect and not because the arguments or the board id were bad.
    peer->send(encode(ServerRpcMessage{boardId, 0, 0, postArgs}));
    ASSERT_TRUE(pump([&] { return !board(*c1).lines.empty() && board(*c1).lines.back() == "eve:hi"; }));
    // One more service lets the peer take in a disconnect that may have arrived, before the flag
    // is read.
    peer->service();
    EXPECT_FALSE(peer->disconnected);
}

TEST_F(HostileTest, MessagesBeforeHelloAndSilentPeersAreDropped) {
    connect(*c1);
    // The peer is built by hand because joinRaw would send the hello that this test has to leave
    // out.
    auto early = std::make_unique<RawPeer>(udpPort);
    ASSERT_TRUE(pumpUntil(*server, [&] { return early->service(), early->connected; }));
    early->send(encode(PingMessage{1}));
    ASSERT_TRUE(pumpUntil(*server, [&] { return early->service(), early->disconnected; }));

    // With a limit of 0.5 s, the first step of 0.4 s stays below it and the second brings the
    // total to 0.6 s. The peer must therefore survive the first and be dropped after the second.
    managerOf(*server).server().handshakeTimeout = 0.5;
    auto silent = std::make_unique<RawPeer>(udpPort);
    ASSERT_TRUE(pumpUntil(*server, [&] { return silent->service(), silent->connected; }));
    server->Advance(0.4);
    silent->service();
    EXPECT_FALSE(silent->disconnected);
    server->Advance(0.2);
    ASSERT_TRUE(pumpUntil(*server, [&] { return silent->service(), silent->disconnected; }));
    EXPECT_TRUE(stillPlays());
}

TEST_F(HostileTest, AHalfClosedPeerLeavesOnceSilentWhileAnIdleClientStays) {
    connect(*c1);
    auto ghost = joinRaw();
    ghost->sendHalfClose();
    // joinRaw pumps the server alone, so c1 may not have the ghost's player yet. Waiting for two
    // players here gives the later fall to one its meaning.
    ASSERT_TRUE(pump([&] { return ghost->service(), players(*c1).size() == 2; }));
    // Nobody sends anything but the honest client's own pings.
    auto idle = [&](double seconds) {
        // Only the server and c1 get frames, while the ghost is serviced in each step so that it
        // can answer or notice whatever its transport handles.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            for (Engine* e : {server.get(), c1.get()}) e->Frame(1.0 / 60);
            ghost->service();
        }
    };
    // The ghost must still be counted after 10 s and be gone once 16 s have passed. c1 lives
    // through the same 16 s without a call, so its survival shows that idleness alone does not end
    // a connection.
    idle(10);
    EXPECT_EQ(managerOf(*server).server().clientCount(), 2) << "not dropped before its time";
    idle(6);
    ASSERT_TRUE(pump([&] { return players(*c1).size() == 1; }));
    EXPECT_EQ(managerOf(*server).server().clientCount(), 1);
    EXPECT_EQ(players(*server).size(), 1u);
    EXPECT_TRUE(managerOf(*c1).client().started());
    EXPECT_TRUE(stillPlays());
}

TEST_F(HostileTest, ACallerOfCallsItMayNotMakeIsDisconnectedAfterAFewWithFewLogLines) {
    connect(*c1);
    auto peer = joinRaw();
    // Behaviour 0, call 0 on this object is ChangeName, which requires ownership. The raw peer
    // owns another player, so each of its 50 calls is foreign.
    const std::uint32_t victim = playerId(*c1);
    Bytes name;
    detail::encodeArgs(name, std::string("Mallory"));
    Log::Capture log;
    // Far fewer than the message rate allows: it is what they are, not how many, that counts.
    for (int i = 0; i < 50; ++i) peer->send(encode(ServerRpcMessage{victim, 0, 0, name}));
    ASSERT_TRUE(pump([&] { return peer->service(), peer->disconnected; }));
    // The limit on log lines matters as much as the disconnect: 50 refused calls may leave at most
    // two lines.
    EXPECT_LE(log.count("does not own the object"), 2);
    EXPECT_EQ(playerOf(*server, *c1)->playerName.value(), "");
    EXPECT_TRUE(stillPlays());
}

TEST_F(HostileTest, CallsAndDataOnAnotherClientsObjectAreDropped) {
    connect(*c1);
    auto peer = joinRaw();
    const std::uint32_t victim = playerId(*c1);
    Bytes name;
    detail::encodeArgs(name, std::string("Mallory"));
    Bytes pose;
    {
        // A default PoseOrigin holds no origin, so the position is written in absolute form. Had
        // the server applied it, the victim would stand at (50, 50, 50) instead of the zero
        // position checked below.
        WriteStream s(pose);
        Vec3 p{50, 50, 50};
        Quat q;
        serializePose(s, p, q, PoseOrigin{});
    }
    Log::Capture log;
    // Player behaviours: Player 0 (ChangeName 0, Poke 1), NetworkTransform 1, NetworkAnimator 2.
    peer->send(encode(ServerRpcMessage{victim, 0, 0, name}));
    // The reliable channel keeps this message in order ahead of the poke, which is what lets the
    // poke stand as proof that it was handled.
    peer->send(encode(BehaviourDataMessage{victim, 1, 1, pose}), Channel::Reliable);
    Bytes poke;
    detail::encodeArgs(poke, std::int32_t(1));
    peer->send(encode(ServerRpcMessage{victim, 0, 1, poke}));  // needs no ownership: runs
    // Ordered delivery: once the poke ran, the two before it were handled too.
    ASSERT_TRUE(pump([&] { return peer->service(), playerOf(*server, *c1)->pokes == 1; }));
    EXPECT_EQ(playerOf(*server, *c1)->playerName.value(), "");
    EXPECT_EQ(playerOf(*server, *c1)->gameObject().localPosition, Vec3(0, 0, 0));
    EXPECT_TRUE(log.contains("does not own the object"));
    EXPECT_FALSE(peer->disconnected);

    // Unknown object ids are ignored, not fatal.
    peer->send(encode(ServerRpcMessage{NetworkObject::kFirstSpawnedId + 999, 0, 0, name}));
    // The second poke follows the call with the unknown id, so a count of 1 + 1 = 2 shows that the
    // server got past that call and still serves this peer.
    peer->send(encode(ServerRpcMessage{victim, 0, 1, poke}));
    ASSERT_TRUE(pump([&] { return peer->service(), playerOf(*server, *c1)->pokes == 2; }));
    EXPECT_FALSE(peer->disconnected);
}

TEST_F(HostileTest, AFloodingPeerIsDisconnectedAndAModestOneIsNot) {
    connect(*c1);
    auto modest = joinRaw();
    auto flood = joinRaw();
    // Both peers queue their pings before anything is pumped. 300 in one burst must be tolerated
    // and 2000 must not, so a change to the message rate limit has to keep between these two.
    for (int i = 0; i < 300; ++i) modest->send(encode(PingMessage{std::uint32_t(i)}));
    for (int i = 0; i < 2000; ++i) flood->send(encode(PingMessage{std::uint32_t(i)}));
    ASSERT_TRUE(pump([&] { return flood->service(), flood->disconnected; }));
    // Other messages may be among those received, hence at least 300 and not exactly 300.
    ASSERT_TRUE(pump([&] { return modest->service(), modest->received.size() >= 300; }));
    EXPECT_FALSE(modest->disconnected);
    EXPECT_TRUE(stillPlays());
    // Three clients had joined; c1 and the modest peer remain.
    EXPECT_EQ(managerOf(*server).server().clientCount(), 2);
}

}  // namespace
}  // namespace kampus::test
