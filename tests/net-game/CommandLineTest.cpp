// The command lines of the headless server and of kampus-bot, and the bot's closing line.
#include <gtest/gtest.h>

#include "bot/BotOptions.h"
#include "bot/BotReport.h"
#include "net/ServerCommandLine.h"
#include "platform/log/Log.h"

namespace kampus::test {
namespace {

// Feeds argument lists to the server's and the bot's parsers and compares the resulting fields,
// then checks the report that ends a bot run: merging, percentiles and the printed line. The
// parameterised suites take one table row per run, while the other tests loop over local tables or
// spell out their calls. Refusals show up in different ways, as a logged message, an error string,
// a false return or an exit code, so a test reads the one its parser uses. No state passes from
// one test to the next.
struct ServerLineCase {
    std::vector<std::string> args;
    bool batchmode;
    int port;
    std::string registerRoot;
    bool complains;
};

// The table rows run under the prefix Args/, so the plain TESTs below that reuse this suite name
// form a separate suite and take no parameter.
class ServerCommandLineTest : public ::testing::TestWithParam<ServerLineCase> {};

TEST_P(ServerCommandLineTest, ReadsBatchmodePortAndRegister) {
    const auto& c = GetParam();
    // Has to exist before parse() runs, since this test sees the refusal of a port through its log
    // message.
    Log::Capture log;
    const auto line = ServerCommandLine::parse(c.args);
    EXPECT_EQ(line.batchmode, c.batchmode);
    EXPECT_EQ(line.port, c.port);
    EXPECT_EQ(line.registerRoot, c.registerRoot);
    // Compared in both directions: a refused port must log the message, and an accepted or absent
    // one must not.
    EXPECT_EQ(log.contains("-port needs a number"), c.complains);
}

// Port 0 is refused here although ParsePort accepts it, and 65535 is the highest that passes. A
// -port with nothing after it keeps 7770 without a message. The register root gains a closing
// slash when the argument lacks one, and it is not doubled when it has one.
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

// Zero results both from a missing flag and from a refused value, so the log message is what tells
// a bad argument from none.
TEST(ServerCommandLineTest, ReadsTheConnectionsOneAddressMayHold) {
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-batchmode"}).maxPerAddress, 0);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "250"}).maxPerAddress, 250);
    Log::Capture log;
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "0"}).maxPerAddress, 0);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxperaddress", "many"}).maxPerAddress, 0);
    EXPECT_EQ(log.count("-maxperaddress needs a number"), 2);
}

// 1 and 4095 are the ends of the accepted range. A value outside it falls back to 0, the same as
// no flag, and logs one message.
TEST(ServerCommandLineTest, ReadsTheConnectionLimit) {
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-batchmode"}).maxConnections, 0) << "the server's default";
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", "1"}).maxConnections, 1);
    EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", "4095"}).maxConnections, 4095);
    Log::Capture log;
    for (const char* bad : {"0", "4096", "65535", "lots", "-5"})
        EXPECT_EQ(ServerCommandLine::parse({"kampus", "-maxconnections", bad}).maxConnections, 0) << bad;
    EXPECT_EQ(log.count("-maxconnections needs a number from 1 to 4095"), 5);
}

// A refused row expects an empty room beside the error, so a bad code is not passed on in part.
struct RoomCase {
    std::vector<std::string> args;
    std::string room;
    bool refused;
};

// Letters, digits and inner dashes pass. A leading dash, a space, an underscore, punctuation, a
// line break or a non-ASCII byte is refused, and so is an empty code. Unlike a bare -port, a bare
// -room is an error, as the last row shows.
TEST(ServerCommandLineTest, TakesOnlyAMeetingCodeAfterDashRoom) {
    // Exactly at the limit, so this string passes and the same string with one more k is refused.
    const std::string longest(kMaxRoomCodeLength, 'k');
    for (const RoomCase& c : std::vector<RoomCase>{
             {{"kampus", "-batchmode"}, "", false},
             {{"kampus", "-batchmode", "-room", "K-123", "-port", "7790"}, "K-123", false},
             {{"kampus", "-room", "aZ09-x"}, "aZ09-x", false},
             {{"kampus", "-room", longest}, longest, false},
             {{"kampus", "-room", longest + "k"}, "", true},
             {{"kampus", "-room", ""}, "", true},
             {{"kampus", "-room", "K 123"}, "", true},
             {{"kampus", "-room", "K_123"}, "", true},
             {{"kampus", "-room", "../etc"}, "", true},
             {{"kampus", "-room", "-K1"}, "", true},
             {{"kampus", "-room", "K;rm"}, "", true},
             {{"kampus", "-room", "kelas\xc3\xa9"}, "", true},
             {{"kampus", "-room", "K\n1"}, "", true},
             {{"kampus", "-batchmode", "-room"}, "", true}}) {
        const auto line = ServerCommandLine::parse(c.args);
        EXPECT_EQ(line.room, c.room) << c.args.back();
        EXPECT_EQ(!line.error.empty(), c.refused) << c.args.back() << ": " << line.error;
        if (c.refused) {
            EXPECT_TRUE(line.error.starts_with("-room needs a meeting code")) << line.error;
        }
    }
    // A flag right after "-room" is not a code: refused, and not read as a flag either.
    const auto line = ServerCommandLine::parse({"kampus", "-room", "-port", "7791"});
    // -port is taken as the rejected value of -room, which leaves 7791 without its flag and the
    // port at the default.
    EXPECT_FALSE(line.error.empty());
    EXPECT_EQ(line.port, kDefaultServerPort);
}

struct PortCase {
    std::string text;
    bool ok;
    int value;
};

// The whole text must be digits: a sign or a space at either end is refused, not skipped. 0 is a
// valid number here, yet the server's -port and the bot's server address both refuse it.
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
        // Starts at 1 and not 0, so the row for "0" passes only if ParsePort writes its result.
        std::uint16_t port = 1;
        EXPECT_EQ(ParsePort(c.text, port), c.ok) << "\"" << c.text << "\"";
        if (c.ok) {
            EXPECT_EQ(port, c.value);
        }
    }
}

// The port after the colon must lie between 1 and 65535. A missing host, colon or port makes the
// call return false.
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

// The defaulted members are what a line that does not set them must give, so the row {{}, true}
// also pins the bot's defaults: one player, one process, a chat interval of 0 and no standing.
struct BotLineCase {
    std::vector<std::string> args;
    bool ok;
    int players = 1, processes = 1;
    double chatEvery = 0;
    bool stand = false;
};

class BotCommandLineTest : public ::testing::TestWithParam<BotLineCase> {};

TEST_P(BotCommandLineTest, ReadsTheRunAndRefusesWhatCannotRun) {
    const BotLineCase& c = GetParam();
    // Fills argv[0], the place of the program name. The pointers added after it borrow from the
    // parameter's strings, which outlive the call.
    std::vector<const char*> argv{"kampus-bot"};
    for (auto& a : c.args) argv.push_back(a.c_str());
    bot::BotOptions options;
    std::string output;
    // Starts at a value that is not success, so an accepted line has to set it to 0.
    int exitCode = -1;
    EXPECT_EQ(bot::ParseBotCommandLine(int(argv.size()), argv.data(), options, output, exitCode), c.ok) << output;
    EXPECT_EQ(exitCode == 0, c.ok);
    if (!c.ok) return;
    EXPECT_EQ(options.players, c.players);
    EXPECT_EQ(options.processes, c.processes);
    EXPECT_EQ(options.chatEvery, c.chatEvery);
    EXPECT_EQ(options.stand, c.stand);
}

// 64 processes pass and 65 fail. The first index and the players count together: 62400 + 100 =
// 62500 passes, 62401 + 100 = 62501 fails. More processes than players is accepted, since the row
// with 64 processes keeps the single default player.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotCommandLineTest,
    ::testing::Values(BotLineCase{{}, true},
                      BotLineCase{{"--server", "10.0.0.2:7780", "--players", "200", "--processes", "4"}, true, 200, 4},
                      BotLineCase{{"--players", "500", "--stand"}, true, 500, 1, 0, true},
                      BotLineCase{{"--chat-every", "2.5"}, true, 1, 1, 2.5},
                      BotLineCase{{"--chat-every", "-1"}, false},
                      BotLineCase{{"--processes", "0"}, false},
                      BotLineCase{{"--processes", "65"}, false},
                      BotLineCase{{"--processes", "64"}, true, 1, 64},
                      BotLineCase{{"--players", "5001"}, false},
                      BotLineCase{{"--server", "nohost"}, false},
                      BotLineCase{{"--first-index", "62400", "--players", "100"}, true, 100},
                      BotLineCase{{"--first-index", "62401", "--players", "100"}, false},
                      BotLineCase{{"--unknown"}, false}));

TEST(BotReportTest, ReportsOfSeveralProcessesMergeIntoOne) {
    bot::BotReport a, b;
    a.bots = a.connected = a.measuredBots = 3;
    a.playerCountMin = 5;
    a.downKbitPerClient = 40;
    a.upKbitPerClient = 3;
    a.rttSamples = {10, 20, 30};
    a.serverTickMsP99 = 1.5;
    b.bots = 2;
    // Two bots but one measured, so the averages must weight this report by 1. Weighting by bots
    // would give (3 * 40 + 2 * 80) / 5 = 56 for the download.
    b.connected = b.measuredBots = 1;
    b.playerCountMin = 4;
    b.downKbitPerClient = 80;
    b.disconnects = 1;
    b.rttSamples = {100};
    // Through the text a process hands its parent.
    auto back = bot::BotReport::fromText(b.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rttSamples, b.rttSamples);
    // One unreadable number rejects the whole text instead of giving a partly filled report.
    EXPECT_FALSE(bot::BotReport::fromText("bots=2 connected=x"));
    const bot::BotReport m = bot::MergeReports({a, *back});
    EXPECT_EQ(m.bots, 5);
    EXPECT_EQ(m.connected, 4);
    EXPECT_EQ(m.disconnects, 1);
    EXPECT_EQ(m.playerCountMin, 4);
    // (3 * 40 + 1 * 80) / 4 = 50.
    EXPECT_DOUBLE_EQ(m.downKbitPerClient, 50);  // weighted by the bots measured
    EXPECT_DOUBLE_EQ(m.upKbitPerClient, 2.25);
    // Taken from the pooled samples 10, 20, 30 and 100: the 50th percentile is the 2nd of the four
    // and the 99th is the 4th.
    EXPECT_EQ(m.rttMsP50, 20);
    EXPECT_EQ(m.rttMsP99, 100);
    EXPECT_EQ(m.serverTickMsP99, 1.5);
}

// The rank is the percentage of the count, rounded up, on the sorted values: 50 of ten samples
// gives the 5th, 99 gives 9.9 and so the 10th. Percentage 0 still takes the smallest, and an empty
// list gives 0.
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
