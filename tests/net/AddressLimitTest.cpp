// One address cannot take every slot of a server: peers beyond its share are refused on both
// transports, while players from other addresses still join. Every 127.x address reaches loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/WebSocketTransport.h"
#include "tests/net/NetFixture.h"
#include "tests/net/RawPeer.h"

namespace kampus::test {
namespace {

class AddressLimitTest : public NetFixture {
protected:
    void SetUp() override { restartServer([](net::ServerManager& s) { s.maxConnectionsPerAddress = 2; }); }
};

TEST_F(AddressLimitTest, AFloodingAddressGetsItsShareOverUdpAndHonestPlayersStillJoin) {
    std::vector<std::unique_ptr<RawPeer>> flood;
    for (int i = 0; i < 6; ++i) flood.push_back(std::make_unique<RawPeer>(udpPort, "127.0.0.3"));
    auto connectedFlood = [&] {
        for (auto& p : flood) p->service();
        return std::count_if(flood.begin(), flood.end(), [](auto& p) { return p->connected; });
    };
    ASSERT_TRUE(pump([&] { return connectedFlood() == 2; }));
    // The server answered the whole flood before c1's later attempt, so the count is final once c1 is in.
    connect(*c1);
    connect(*c2);
    EXPECT_EQ(connectedFlood(), 2);
    EXPECT_EQ(players(*c1).size(), 2u);
}

TEST_F(AddressLimitTest, TheWebSocketListenerRefusesAnAddressBeyondItsShare) {
    connect(*c1, net::TransportKind::WebSocket);
    connect(*c2, net::TransportKind::WebSocket);
    // A third socket from 127.0.0.1 is closed at once; the UDP share of that address is separate.
    auto attempt = [&] {
        net::WebSocketClientTransport extra;
        EXPECT_TRUE(extra.connect("127.0.0.1", wsPort, 5.0));
        std::vector<net::TransportEvent> events;
        EXPECT_TRUE(pump([&] { return extra.poll(events), !events.empty(); }));
        return !events.empty() && events.front().kind == net::TransportEvent::Kind::Connected;
    };
    EXPECT_FALSE(attempt());
    connect(*c3);
    disconnect(*c2);
    ASSERT_TRUE(pump([&] { return managerOf(*server).server().clientCount() == 2; }));
    EXPECT_TRUE(attempt()) << "a freed place can be taken again";
}

}  // namespace
}  // namespace kampus::test
