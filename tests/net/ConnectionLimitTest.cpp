// The server holds at most its connection limit over both transports together: one more is closed
// at once and a freed place can be taken again. The limit is a setting within ENet's peer range.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/net/NetFixture.h"

namespace kampus::test {
namespace {

class ConnectionLimitTest : public NetFixture {};

TEST_F(ConnectionLimitTest, TheLimitCountsBothTransportsAndAFreedPlaceIsTakenAgain) {
    restartServer([](net::ServerManager& s) { s.maxConnections = 2; });
    connect(*c1, net::TransportKind::Udp);
    connect(*c2, net::TransportKind::WebSocket);
    auto& third = managerOf(*c3).client();
    bool stopped = false;
    third.onClientConnectionState.Subscribe([&](net::LocalConnectionState s) {
        if (s == net::LocalConnectionState::Stopped) stopped = true;
    });
    ASSERT_TRUE(third.StartConnection());
    ASSERT_TRUE(pump([&] { return stopped; })) << "the third connection is closed";
    EXPECT_FALSE(third.started());
    EXPECT_EQ(managerOf(*server).server().clientCount(), 2);

    disconnect(*c2);
    ASSERT_TRUE(pump([&] { return managerOf(*server).server().clientCount() == 1; }));
    connect(*c3);
    EXPECT_EQ(players(*c1).size(), 2u);
}

TEST_F(ConnectionLimitTest, TheDefaultIs1024AndALimitBeyondEnetsPeersIsRefused) {
    auto& s = managerOf(*server).server();
    EXPECT_EQ(s.maxConnections, 1024);
    s.StopConnection();
    Log::Capture log;
    for (int bad : {0, net::kMaxServerConnections + 1}) {
        s.maxConnections = bad;
        EXPECT_FALSE(s.StartConnection(0, 0)) << bad;
    }
    EXPECT_FALSE(s.started());
    EXPECT_EQ(log.count("maxConnections must be 1 to 4095"), 2);
    restartServer([](net::ServerManager& s) { s.maxConnections = net::kMaxServerConnections; });
    EXPECT_TRUE(managerOf(*server).server().started());
    connect(*c1);
}

}  // namespace
}  // namespace kampus::test
