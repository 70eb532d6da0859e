// The shared world with every party in its own process: a headless scene server of the building and
// two scripted clients. Each client sees the other walk, sit and wave; the lift one of them sends
// carries both; both keep the same chat lines in the same order, under the senders' real names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/net-game/ServerPort.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

using nlohmann::json;

// The last JSON line a peer printed.
json peerReport(const std::string& output) {
    const auto end = output.rfind('}');
    const auto start = output.rfind("\n{", end);
    const auto from = start == std::string::npos ? output.find('{') : start + 1;
    if (from == std::string::npos || end == std::string::npos) return json::object();
    return json::parse(output.substr(from, end - from + 1), nullptr, false);
}

const json* seenBy(const json& report, const std::string& name) {
    for (const auto& o : report["others"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

std::vector<std::string> chatLines(const json& report) {
    std::vector<std::string> out;
    for (const auto& l : report["chat"]) out.push_back(l.get<std::string>());
    return out;
}

class SharedWorldProcessTest : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "e2e-shared-secret";
    static constexpr const char* kScene = "Dalam Gedung";

    SharedWorldProcessTest() : api({"--password-cost", "minimal", "--server-secret", kSecret}), port(freeServerPort()) {
        // Enough chat lines a second for the burst below; the default limit is tested in-process.
        const std::string settings = (dir.path() / "kampus.json").string();
        std::ofstream(settings) << R"({"chat_lines_per_10s": 50})";
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{KAMPUS_BINARY, "-batchmode", "-scene", kScene, "-port", std::to_string(port),
                                     "-register", api.root()},
            std::vector<std::string>{std::string("KAMPUS_SERVER_SECRET=") + kSecret, "KAMPUS_CONFIG=" + settings,
                                     "KAMPUS_API_ROOT=" + api.root()});
    }
    ChildProcess peer(const std::string& name, const std::string& script, double seconds) {
        return ChildProcess({KAMPUS_PEER_BINARY, "--server", "127.0.0.1:" + std::to_string(port), "--scene", kScene,
                             "--name", name, "--seconds", std::to_string(seconds), "--script", script},
                            {"KAMPUS_API_ROOT=" + api.root()});
    }

    TempDir dir;
    ApiProcess api;
    int port;
    std::unique_ptr<ChildProcess> server;
};

TEST_F(SharedWorldProcessTest, TwoClientsSeeEachOtherRideTheLiftTogetherAndShareOneChat) {
    ASSERT_TRUE(server->waitFor("serving", 30)) << server->output();
    // Ani walks, waves, sits down and stands up, then both board the car and Ani sends it to floor 2.
    // Budi waves and chats; one of its lines claims to come from Ani; then it sends 13 more, so the
    // 16th line of the scene pushes out the first ("satu").
    ChildProcess ani = peer("Ani", "chat satu; walk 1; wave; sit; wait 2; walk 0.3; wait 1; board; wait 4; floor 2", 50);
    ChildProcess budi = peer("Budi",
                             "wait 3; chat dua; walk 1; wave; chat-as Ani palsu; chat-burst 13 b; wait 3; board; wait 2",
                             50);
    ASSERT_EQ(ani.finish(), 0) << ani.output();
    ASSERT_EQ(budi.finish(), 0) << budi.output();
    const json a = peerReport(ani.output()), b = peerReport(budi.output());
    ASSERT_TRUE(a.value("connected", false)) << ani.output();
    ASSERT_TRUE(b.value("connected", false)) << budi.output();

    // Each sees the other walk and wave; Budi saw Ani sit.
    const json* budiSeenByAni = seenBy(a, "Budi");
    const json* aniSeenByBudi = seenBy(b, "Ani");
    ASSERT_TRUE(budiSeenByAni) << a.dump();
    ASSERT_TRUE(aniSeenByBudi) << b.dump();
    EXPECT_GT(budiSeenByAni->value("moved", 0.0), 1.0);
    EXPECT_GT(aniSeenByBudi->value("moved", 0.0), 1.0);
    EXPECT_GE(budiSeenByAni->value("waves", 0), 1);
    EXPECT_GE(aniSeenByBudi->value("waves", 0), 1);
    EXPECT_TRUE(aniSeenByBudi->value("sat", false));

    // The lift went to floor 2 for both, and both stand in its car there.
    EXPECT_EQ(a.value("liftLevel", -1), 2);
    EXPECT_EQ(b.value("liftLevel", -1), 2);
    const double carY = a.value("carY", -100.0);
    EXPECT_NEAR(b.value("carY", -100.0), carY, 0.05);
    EXPECT_GT(carY, 2.0) << "the car left the ground floor";
    EXPECT_NEAR(a["self"][1].get<double>(), carY, 0.6) << a.dump();
    EXPECT_NEAR(b["self"][1].get<double>(), carY, 0.6) << b.dump();
    EXPECT_NEAR(budiSeenByAni->at("last")[1].get<double>(), carY, 0.6);

    // One chat, in one order, for both; at most 15 lines kept.
    const auto linesA = chatLines(a), linesB = chatLines(b);
    EXPECT_EQ(linesA, linesB);
    ASSERT_EQ(linesA.size(), 15u) << a.dump();
    EXPECT_EQ(linesA.front(), "Budi :dua") << "the 16th line removed the first";
    EXPECT_EQ(linesA.back(), "Budi :b13");
    EXPECT_NE(std::find(linesA.begin(), linesA.end(), "Budi :palsu"), linesA.end())
        << "a line is relayed under its sender's own name";
    EXPECT_EQ(std::find(linesA.begin(), linesA.end(), "Ani :palsu"), linesA.end());
    // Neither opened the chat: every line that arrived is unread.
    EXPECT_GE(a.value("unread", 0), 15);
    EXPECT_GE(b.value("unread", 0), 15);
}

}  // namespace
}  // namespace kampus::test
