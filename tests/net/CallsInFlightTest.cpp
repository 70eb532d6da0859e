// Server calls whose work outlives their handler: each client has a bounded number in flight, so it
// cannot pile up open lookups (and the sockets behind them) by calling within the message rate.
#include <gtest/gtest.h>

#include "platform/net/Rpc.h"
#include "tests/net/NetFixture.h"

namespace kampus::test {
namespace {

class CallsInFlightTest : public NetFixture {
protected:
    Board& onServer() { return board(*server); }
};

TEST_F(CallsInFlightTest, EachClientHasItsOwnBoundAndFinishedWorkFreesItsPlace) {
    connect(*c1);
    connect(*c2);
    for (int i = 0; i < 12; ++i) board(*c1).Lookup(i);
    ASSERT_TRUE(pump([&] { return onServer().lookups.size() + onServer().refusedLookups == 12; }));
    EXPECT_EQ(onServer().lookups.size(), 8u);
    EXPECT_EQ(onServer().refusedLookups, 4);

    board(*c2).Lookup(0);  // another client's calls are not held up by c1's
    ASSERT_TRUE(pump([&] { return onServer().lookups.size() == 9; }));

    onServer().lookups.erase(onServer().lookups.begin(), onServer().lookups.begin() + 2);  // two finish
    board(*c1).Lookup(1);
    board(*c1).Lookup(2);
    board(*c1).Lookup(3);
    ASSERT_TRUE(pump([&] { return onServer().refusedLookups == 5; }));
    EXPECT_EQ(onServer().lookups.size(), 9u);
    EXPECT_TRUE(managerOf(*c1).client().started()) << "a few refusals are no reason to leave";
}

TEST_F(CallsInFlightTest, AClientThatKeepsCallingAtItsBoundIsDisconnected) {
    connect(*c1);
    auto peer = joinRaw();
    std::vector<std::uint8_t> args;
    net::detail::encodeArgs(args, std::int32_t(0));
    const std::uint32_t boardId = onServer().networkObject()->objectId();
    // 200 calls are half the message burst, but the refused ones weigh more.
    for (int i = 0; i < 200; ++i) peer->send(net::encode(net::ServerRpcMessage{boardId, 0, 2, args}));
    ASSERT_TRUE(pump([&] { return peer->service(), peer->disconnected; }));
    EXPECT_EQ(onServer().lookups.size(), 8u);
    onServer().lookups.clear();  // its work ends after it left
    board(*c1).Lookup(0);
    ASSERT_TRUE(pump([&] { return onServer().lookups.size() == 1; }));
}

}  // namespace
}  // namespace kampus::test
