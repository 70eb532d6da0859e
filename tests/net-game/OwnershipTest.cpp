// Who may change a player: only its owner's calls count, observer copies never call, and a player
// logged in with an account keeps the account's name whatever it types.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/Messages.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/ObjectRegistry.h"
#include "tests/net-game/GameWorld.h"
#include "tests/support/Pump.h"

namespace kampus::test {
namespace {

// A client that speaks the wire protocol by hand, as a cheating program would.
class HandMadeClient {
public:
    // It knows the scene it cheats in: its hello names the server's objects.
    HandMadeClient(int port, std::uint64_t sceneDigest) : sceneDigest_(sceneDigest) {
        transport_.connect("127.0.0.1", std::uint16_t(port), 3.0);
    }
    void send(const net::Message& m) { transport_.send(net::encodeMessage(m), net::Channel::Reliable), transport_.flush(); }
    // Polls its socket once; true while the connection stands.
    bool poll() {
        std::vector<net::TransportEvent> events;
        transport_.waitIo(1);
        transport_.poll(events);
        for (auto& e : events) {
            if (e.kind == net::TransportEvent::Kind::Connected) {
                up_ = true;
                send(net::HelloMessage{net::kProtocolVersion, sceneDigest_});
            } else if (e.kind == net::TransportEvent::Kind::Disconnected) {
                up_ = false;
            } else if (auto m = net::decodeMessage(e.data)) {
                if (auto* w = std::get_if<net::WelcomeMessage>(&*m)) connectionId = w->connectionId;
            }
        }
        return up_;
    }
    int connectionId = -1;

private:
    net::EnetClientTransport transport_;
    std::uint64_t sceneDigest_;
    bool up_ = false;
};

// The call on `target`'s player object that the server would execute.
template <class... Args>
net::ServerRpcMessage callOn(SceneServer& server, int target, const net::RpcBase& rpc, const Args&... args) {
    net::NetworkObject* object = server.manager().server().playerObject(target);
    net::ServerRpcMessage m;
    m.objectId = object->objectId();
    const auto& behaviours = object->behaviours();
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        if (behaviours[i] == &rpc.behaviour()) m.behaviour = std::uint8_t(i);
    m.index = rpc.index();
    net::detail::encodeArgs(m.payload, args...);
    return m;
}

class OwnershipTest : public OneServerWorld {
protected:
    std::vector<GameClient*> clients() { return {&first, &second}; }
    GameClient first, second;
};

TEST_F(OwnershipTest, ACallOnAnotherPlayersObjectChangesNothing) {
    const Account lecturer = addAccount(api, "rina", "Rina Dosen", "Dosen");
    first.asGuest("Asli");
    second.asGuest("Tamu");
    ASSERT_TRUE(joinAll(clients()));
    ASSERT_TRUE(stepUntil(enginesOf(clients()), [&] { return first.own()->_playerName.value() == "Asli"; }, kPatience));

    HandMadeClient cheat(port, server.engine().service<net::ObjectRegistry>().sceneDigest());
    auto all = enginesOf(clients());
    ASSERT_TRUE(stepUntil(all, [&] { return cheat.poll() && server.playerOf(cheat.connectionId); }, kPatience));
    PlayerStat& victim = *server.playerOf(first.connectionId());
    PlayerStat& own = *server.playerOf(cheat.connectionId);
    cheat.send(callOn(server, first.connectionId(), victim.ChangeName, std::string("Penyusup")));
    cheat.send(callOn(server, first.connectionId(), victim.GetRole, lecturer.token));
    // The same calls on its own object do work: the refusal above is about ownership, not the message.
    cheat.send(callOn(server, cheat.connectionId, own.ChangeName, std::string("Penyusup")));
    ASSERT_TRUE(stepUntil(all, [&] {
        cheat.poll();
        return own._playerName.value() == "Penyusup";
    }, kPatience));
    stepFor(all, 1.0);
    EXPECT_EQ(victim._playerName.value(), "Asli");
    EXPECT_EQ(victim._playerRole.value(), "Normal");
    EXPECT_EQ(second.playerOf(first.connectionId())->_playerName.value(), "Asli");
}

TEST_F(OwnershipTest, ObserverCopiesNeverCallTheServer) {
    const Account student = addAccount(api, "andi", "Andi Pratama", "Murid");
    first.asAccount(student);
    second.asGuest("Tamu");
    Log::Capture log;
    ASSERT_TRUE(joinAll(clients()));
    stepFor(enginesOf(clients()), 1.0);
    // An observer copy that tried would have been stopped on its client (or dropped by the server).
    EXPECT_EQ(log.count("not sent"), 0);
    EXPECT_EQ(log.count("dropped"), 0);
    // Each client sent its own name once; nobody renamed anybody else.
    EXPECT_EQ(log.count("Changin Name:"), 2);
    EXPECT_EQ(first.playerOf(second.connectionId())->_playerName.value(), "Tamu");
    EXPECT_EQ(second.playerOf(first.connectionId())->_playerName.value(), "Andi Pratama");
}

enum class Who { Account, Guest, NoSession };

struct NameCase {
    const char* what;
    Who who;
    std::string typed, shownAfterJoin, shownAfterRename;
};

class NameChangeTest : public OwnershipTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameChangeTest, OnlyGuestsChooseTheirName) {
    const NameCase& c = GetParam();
    Log::Capture log;
    if (c.who == Who::Account) {
        Account a = addAccount(api, "dewi", "Dewi Lestari", "Murid");
        first.asAccount(a);
        first.session().fullname = c.typed;  // a client that claims another name
    } else {
        first.asGuest(c.typed);
        if (c.who == Who::NoSession) first.dropSession();
    }
    second.asGuest("Saksi");
    ASSERT_TRUE(joinAll(clients()));
    auto all = enginesOf(clients());
    auto seenBySecond = [&] { return second.playerOf(first.connectionId())->_playerName.value(); };
    ASSERT_TRUE(stepUntil(all, [&] { return seenBySecond() == c.shownAfterJoin; }, kPatience)) << seenBySecond();
    first.own()->ChangeName("Nama Baru");
    stepFor(all, 1.0);
    EXPECT_EQ(seenBySecond(), c.shownAfterRename);
    EXPECT_EQ(server.playerOf(first.connectionId())->_playerName.value(), c.shownAfterRename);
    EXPECT_EQ(log.contains("Error Changin Name:" + c.typed), c.who == Who::NoSession);
}

INSTANTIATE_TEST_SUITE_P(Names, NameChangeTest,
                         ::testing::Values(NameCase{"account", Who::Account, "Nama Palsu", "Dewi Lestari", "Dewi Lestari"},
                                           NameCase{"guest", Who::Guest, "Tamu 5", "Tamu 5", "Nama Baru"},
                                           // Without the session service the stored guest name is sent.
                                           NameCase{"noSession", Who::NoSession, "Tamu 6", "Tamu 6", "Nama Baru"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kampus::test
