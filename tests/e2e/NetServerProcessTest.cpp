// The headless scene server as its own process: it lists itself in a real kampus-api, three
// kampus-bot players all see a count of 3, and junk from a socket ends only that socket's connection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/EnetTransport.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/net-game/ServerPort.h"
#include "tests/support/TempDir.h"


namespace kampus::test {
namespace {

using Child = ChildProcess;

// The fields of kampus-bot's last line.
std::map<std::string, std::string> botLine(const std::string& output) {
    // Searches from the end, so only the last summary counts. Without a closing newline the
    // computed length is huge and substr stops at the end of the text. A line "bots=3 connected=3"
    // gives two fields, and words without '=' are skipped.
    const auto start = output.rfind("bots=");
    std::map<std::string, std::string> fields;
    // With an empty map the later lookups yield empty strings, so a missing line shows up as
    // failed comparisons.
    if (start == std::string::npos) return fields;
    std::stringstream line(output.substr(start, output.find('\n', start) - start));
    for (std::string kv; line >> kv;)
        if (auto eq = kv.find('='); eq != std::string::npos) fields[kv.substr(0, eq)] = kv.substr(eq + 1);
    return fields;
}

// Members are built in the order api, port, server, so the API exists before the scene server that
// registers with it, and the server handle is destroyed first on teardown.
class NetServerProcessTest : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "e2e-shared-secret";
    // The secret reaches the server through this process's environment: it is set just before the
    // child is created and removed right after, so that children started later, such as the bots,
    // do not inherit it. It is the same value the API was given.
    NetServerProcessTest() : api({"--password-cost", "minimal", "--server-secret", kSecret}), port(freeServerPort()) {
        ::setenv("KAMPUS_SERVER_SECRET", kSecret, 1);
        server = std::make_unique<Child>(std::vector<std::string>{KAMPUS_BINARY, "-batchmode", "-scene", "Buanamain",
                                                                  "-port", std::to_string(port), "-register", api.root()});
        ::unsetenv("KAMPUS_SERVER_SECRET");
    }
    Child bots(int players, double seconds) {
        return Child({KAMPUS_BOT_BINARY, "--server", "127.0.0.1:" + std::to_string(port), "--players",
                      std::to_string(players), "--seconds", std::to_string(seconds)});
    }
    ApiProcess api;
    int port;
    std::unique_ptr<Child> server;
};

// Uses no fixture, since the server has to stop before it would need an API. The empty string is
// passed as an argument of its own, so it tests an empty value rather than a missing one.
TEST(ServerProcessCommandLineTest, ABadRoomCodeStopsTheServerBeforeItServes) {
    for (const char* bad : {"K 1", "../x", ""}) {
        Child server({KAMPUS_BINARY, "-batchmode", "-scene", "RuangKelas", "-port", std::to_string(freeServerPort()),
                      "-room", bad});
        EXPECT_EQ(server.finish(), 2) << bad;
        EXPECT_NE(server.output().find("-room needs a meeting code"), std::string::npos) << server.output();
        EXPECT_EQ(server.output().find("serving RuangKelas"), std::string::npos) << server.output();
    }
}

TEST_F(NetServerProcessTest, TheServerListsItselfAndThreeBotsEachSeeThree) {
    // The listing has to be awaited before the query, because an earlier request could find no
    // address yet.
    ASSERT_TRUE(server->waitFor("listed in the server directory", 20)) << server->output();
    httplib::Client http("127.0.0.1", api.port());
    auto list = http.Post("/play/apimerapin/getserveraddr.php", httplib::Params{{"scene", "Buanamain"}});
    ASSERT_TRUE(list);
    const auto answer = nlohmann::json::parse(list->body);
    EXPECT_EQ(answer.value("result", ""), "success");
    ASSERT_EQ(answer["address_list"].size(), 1u);
    EXPECT_EQ(answer["address_list"][0].value("port", ""), std::to_string(port));

    Child crowd = bots(3, 4);
    ASSERT_EQ(crowd.finish(), 0) << crowd.output();
    auto line = botLine(crowd.output());
    EXPECT_EQ(line["bots"], "3");
    EXPECT_EQ(line["connected"], "3");
    EXPECT_EQ(line["player_count_min"], "3") << "every bot showed 3 players";
    EXPECT_EQ(line["disconnects"], "0");
}

TEST_F(NetServerProcessTest, JunkFromASocketEndsOnlyThatConnection) {
    ASSERT_TRUE(server->waitFor("serving Buanamain", 20)) << server->output();
    Child crowd = bots(3, 5);
    // The junk must arrive while all three bots are in the game, or their final counts would say
    // nothing about the effect on other players.
    ASSERT_TRUE(server->waitFor("client 3 connected", 20)) << server->output();

    // A datagram that is not the transport's protocol at all is ignored.
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(std::uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Kept as an array because the second byte is zero: sizeof covers all 12 bytes, terminator
    // included, where strlen would stop after one.
    const char junk[] = "\xff\x00garbage\x13\x37";
    ::sendto(udp, junk, sizeof junk, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(udp);

    // A connection that then speaks nonsense is dropped by the server.
    net::EnetClientTransport peer;
    ASSERT_TRUE(peer.connect("127.0.0.1", std::uint16_t(port), 3.0));
    // up tells a connection that was made and then dropped from one that never came about.
    bool up = false, dropped = false;
    std::vector<net::TransportEvent> events;
    // The turn limit keeps the test from hanging when the server does not drop the peer; the loop
    // ends early once the disconnect arrives.
    for (int i = 0; i < 3000 && !dropped; ++i) {
        peer.waitIo(1);
        events.clear();
        peer.poll(events);
        for (auto& e : events) {
            if (e.kind == net::TransportEvent::Kind::Connected) {
                up = true;
                const std::vector<std::uint8_t> nonsense{0xEE, 1, 2, 3, 4, 5};
                peer.send(nonsense, net::Channel::Reliable);
                peer.flush();
            }
            if (e.kind == net::TransportEvent::Kind::Disconnected) dropped = true;
        }
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(dropped) << "the server ends a connection that sends what it cannot read";

    // The bots' summary is read only after they have finished, so it spans the time in which the
    // junk was sent.
    ASSERT_EQ(crowd.finish(), 0) << crowd.output();
    auto line = botLine(crowd.output());
    EXPECT_EQ(line["connected"], "3");
    EXPECT_EQ(line["player_count_min"], "3");
    EXPECT_EQ(line["disconnects"], "0") << "the other players' game went on";
}

}  // namespace
}  // namespace kampus::test
