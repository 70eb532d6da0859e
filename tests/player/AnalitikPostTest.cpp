// The usage report on the stepped clock: who is reported after the 10 s wait, with which id, and what
// is logged for each answer.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "player/AnalitikPost.h"
#include "player/PlayerStat.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// One situation and its expected outcome. An empty role stands for a player whose role has not
// arrived, which differs from nullopt, where no player exists at all. roleLater has an effect only
// if there is a player.
struct ReportCase {
    const char* name;
    std::optional<std::string> role;  // nullopt: no player in the scene
    std::optional<std::string> roleLater;  // arrives 9 s into the wait
    int status;
    std::string answer;
    bool sent;
    const char* logged;  // a line expected after the answer, or null
};

class AnalitikPostTest : public ::testing::TestWithParam<ReportCase> {
protected:
    AnalitikPostTest()
        : api({{"analitiklogin.php", [this](const test::FakeForm& form) {
                    // Requests are answered apart from the test body, so the id is written and
                    // read under the same mutex.
                    std::lock_guard lock(mutex);
                    // The marker tells a form without the field from one that carries a wrong id.
                    postedUserId = form.count("userid") ? form.at("userid") : "<none>";
                    return test::FakeReply{GetParam().status, GetParam().answer};
                }}}) {
        engine.MakeCurrent();
        // All three roots lead to the fake server, so whichever one the report uses, the request
        // arrives there.
        engine.CreateObject("AuthManager").AddComponent<AuthManager>().domainSetting =
            DomainSetting::forRoots({api.root(), api.root(), api.root()});
        engine.prefs().SetString("id", "42");
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        engine.CreateObject("AnalitikPost").AddComponent<AnalitikPost>();
    }

    test::FakeHttpServer api;
    std::mutex mutex;
    std::string postedUserId;
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameManager* game = nullptr;
};

TEST_P(AnalitikPostTest, ReportsAStudentOnceTheWaitIsOver) {
    const auto& c = GetParam();
    Log::Capture log;
    PlayerStat* stat = nullptr;
    if (c.role) {
        auto& player = engine.CreateObject("Player");
        // The stat sits on a child of the player, so the report has to look below the player
        // object to find the role.
        stat = &player.AddChild("Body").AddComponent<PlayerStat>();
        stat->_playerRoleClient = *c.role;
        game->_currentPlayer = &player;
    }
    engine.Advance(9.0);
    // Changed at 9 s, inside the wait: the cases with a late role pass only if the role is read
    // when the wait ends, not when it starts.
    if (c.roleLater && stat) stat->_playerRoleClient = *c.roleLater;
    // The clock now stands at 9.9 s; the next step of 0.2 takes it to 10.1 and so past the wait.
    engine.Advance(0.9);
    EXPECT_EQ(engine.service<HttpClient>().inFlight(), 0u) << "nothing before 10 s";
    EXPECT_TRUE(log.contains("waiting for user.."));
    engine.Advance(0.2);
    // A case that sends nothing ends here, after checking that no request is under way and that
    // none has reached the server.
    if (!c.sent) {
        EXPECT_EQ(engine.service<HttpClient>().inFlight(), 0u);
        EXPECT_FALSE(log.contains("user is murid,sending analitik"));
        EXPECT_EQ(api.requests(), 0);
        return;
    }
    EXPECT_TRUE(log.contains("user is murid,sending analitik"));
    // The answer comes from a real HTTP exchange, which stepping the clock does not finish by
    // itself, so the engine is pumped until no request is left.
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; }));
    EXPECT_EQ(api.requests("analitiklogin.php"), 1);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(postedUserId, "42") << "the stored id";
    }
    if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    // The success line must appear exactly when the case expects it, so a refused answer or a
    // server error may not log it. The null check comes first because a std::string cannot be
    // built from null.
    EXPECT_EQ(log.contains("Oke Sending Analitik"), c.logged && std::string(c.logged) == "Oke Sending Analitik");
    // Three times the wait, enough for a repeating report to show itself.
    engine.Advance(30);
    EXPECT_EQ(api.requests("analitiklogin.php"), 1) << "never repeated";
}

const std::string kSuccess = R"({"result":"success","message":"ok"})";

// A role that is still empty after the wait is reported like a student's, while a lecturer or a
// missing player is not. A refusal with status 200 still counts as sent but expects no line of its
// own. The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Players, AnalitikPostTest,
    ::testing::Values(
        ReportCase{"Student", "Murid", std::nullopt, 200, kSuccess, true, "Oke Sending Analitik"},
        ReportCase{"RoleNotArrived", "", std::nullopt, 200, kSuccess, true, "Oke Sending Analitik"},
        ReportCase{"RoleArrivesAsStudent", "", "Murid", 200, kSuccess, true, "Oke Sending Analitik"},
        ReportCase{"Lecturer", "Dosen", std::nullopt, 200, kSuccess, false, nullptr},
        ReportCase{"LecturerRoleArrivesInTime", "", "Dosen", 200, kSuccess, false, nullptr},
        ReportCase{"NoPlayer", std::nullopt, std::nullopt, 200, kSuccess, false, nullptr},
        ReportCase{"RefusedAnswerIsIgnored", "Murid", std::nullopt, 200, R"({"result":"failed","message":"x"})", true,
                   nullptr},
        ReportCase{"ServerError", "Murid", std::nullopt, 500, "", true, "Error Sending AnalitikHTTP 500"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus
