// The command lines of the headless server and of kampus-bot, and the bot's closing line.
#include <gtest/gtest.h>

#include "bot/BotOptions.h"
#include "bot/BotReport.h"
#include "net/ServerCommandLine.h"
#include "platform/log/Log.h"

namespace kampus::test {
namespace {

struct ServerLineCase {
    std::vector<std::string> args;
    bool batchmode;
    int port;
    std::string registerRoot;
    bool complains;
};

class ServerCommandLineTest : public ::testing::TestWithParam<ServerLineCase> {};

TEST_P(ServerCommandLineTest, ReadsBatchmodePortAndRegister) {
    const auto& c = GetParam();
    Log::Capture log;
    const auto line = ServerCommandLine::parse(c.args);
    EXPECT_EQ(line.batchmode, c.batchmode);
    EXPECT_EQ(line.port, c.port);
    EXPECT_EQ(line.registerRoot, c.registerRoot);
    EXPECT_EQ(log.contains("-port needs a number"), c.complains);
}

INSTANTIATE_TEST_SUITE_P(
    Args, ServerCommandLineTest,
    ::testing::Values(
        ServerLineCase{{"kampus", "-batchmode", "-scene", "Loby", "-port", "7781"}, true, 7781, "", false},
        ServerLineCase{{"kampus", "-batchmode"}, true, 7770, "", false},
        ServerLineCase{{"kampus", "-port", "65535", "-register", "http://api.test:8080"}, false, 65535,
                       "http://api.test:8080/", false},
        ServerLineCase{{"kampus", "-register", "http://api.test/"}, false, 7770, "http://api.test/", false},
        // Refused ports keep the default and say so.
        ServerLineCase{{"kampus", "-port", "65536"}, false, 7770, "", true},
        ServerLineCase{{"kampus", "-port", "0"}, false, 7770, "", true},
        ServerLineCase{{"kampus", "-port", "77x0"}, false, 7770, "", true},
        ServerLineCase{{"kampus", "-port", "-1"}, false, 7770, "", true},
        ServerLineCase{{"kampus", "-port"}, false, 7770, "", false}));

TEST(ServerCommandLineTest, ReadsTheConnectionsOneAddressMayHold) {
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-batchmode"}).maxPerAddress, 0);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "250"}).maxPerAddress, 250);
    Log::Capture log;
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "0"}).maxPerAddress, 0);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "many"}).maxPerAddress, 0);
    EXPECT_EQ(log.count("-maxperaddress needs a number"), 2);
}

TEST(ServerCommandLineTest, ReadsTheConnectionLimit) {
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-batchmode"}).maxConnections, 0) << "the server's default";
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", "1"}).maxConnections, 1);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", "4095"}).maxConnections, 4095);
    Log::Capture log;
    for (const char* bad : {"0", "4096", "65535", "lots", "-5"})
        EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", bad}).maxConnections, 0) << bad;
    EXPECT_EQ(log.count("-maxconnections needs a number from 1 to 4095"), 5);
}

struct PortCase {
    std::string text;
    bool ok;
    int value;
};

TEST(ParsePortTest, AcceptsDecimalZeroTo65535Only) {
    for (const PortCase& c : std::vector<PortCase>{{"0", true, 0},
                                                   {"65535", true, 65535},
                                                   {"65536", false, 0},
                                                   {"7770", true, 7770},
                                                   {"", false, 0},
                                                   {" 7770", false, 0},
                                                   {"+7770", false, 0},
                                                   {"7770 ", false, 0},
                                                   {"123456", false, 0}}) {
        std::uint16_t port = 1;
        EXPECT_EQ(ParsePort(c.text, port), c.ok) << "\"" << c.text << "\"";
        if (c.ok) {
            EXPECT_EQ(port, c.value);
        }
    }
}

TEST(BotOptionsTest, ServerAddressIsHostColonPort) {
    std::string host;
    std::uint16_t port = 0;
    EXPECT_TRUE(bot::ParseServerAddress("127.0.0.1:7770", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 7770);
    EXPECT_TRUE(bot::ParseServerAddress("game.kampus.test:65535", host, port));
    EXPECT_EQ(host, "game.kampus.test");
    for (const char* bad : {"127.0.0.1", ":7770", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "host:port"})
        EXPECT_FALSE(bot::ParseServerAddress(bad, host, port)) << bad;
}

TEST(BotReportTest, PercentilesTakeTheNearestRank) {
    const std::vector<double> samples{5, 1, 4, 2, 3, 10, 6, 9, 7, 8};
    EXPECT_EQ(bot::Percentile(samples, 50), 5);
    EXPECT_EQ(bot::Percentile(samples, 99), 10);
    EXPECT_EQ(bot::Percentile(samples, 0), 1);
    EXPECT_EQ(bot::Percentile({42}, 99), 42);
    EXPECT_EQ(bot::Percentile({}, 50), 0);
}

TEST(BotReportTest, TheLastLineNamesEveryFieldInOrder) {
    bot::BotReport r;
    r.bots = 200;
    r.connected = 199;
    r.playerCountMin = 198;
    r.rttMsP50 = 12.34;
    r.rttMsP99 = 40;
    r.downKbitPerClient = 55.555;
    r.upKbitPerClient = 9;
    r.serverTickMsP99 = 1.5;
    r.disconnects = 1;
    EXPECT_EQ(r.line(),
              "bots=200 connected=199 player_count_min=198 rtt_ms_p50=12.3 rtt_ms_p99=40.0 "
              "down_kbit_s_per_client=55.55 up_kbit_s_per_client=9.00 server_tick_ms_p99=1.500 disconnects=1");
}

}  // namespace
}  // namespace kampus::test
