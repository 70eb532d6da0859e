// The mini-game's score calls on SQLite and PostgreSQL: uploads that no honest round could send are
// refused with their reason, uploads come no faster than rounds end (a resent one counts once), the
// best score only rises, and the board lists the best players in order.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "api/accounts/DemoAccounts.h"
#include "api/minigame/DemoScores.h"
#include "platform/log/Log.h"
#include "protocol/MiniGame.h"
#include "protocol/ScorePayload.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using protocol::ScorePayload;
using namespace std::chrono_literals;

const std::string kBest = "play/api/getminigamescore.php";
const std::string kUpload = "play/api/setminigamescore.php";
const std::string kBoard = "play/api/getminigameleaderboard.php";
// Key word, shadow factor and countdown step, in that order.
const protocol::ScoreRules kRules{"KampusQz", 7, 3};
// This and kFactor repeat the last two values of kRules and must change with them, or the rounds
// built below stop being honest ones.
constexpr int kStep = 3;
constexpr int kFactor = 7;
// The least time between two counted uploads of one player. The tests move the harness clock by it
// instead of waiting.
const auto kOneRound = std::chrono::seconds(protocol::kShortestRoundSeconds);

// What an honest client sends after a round with this score and `pausedSteps` paused seconds.
ScorePayload roundOf(int score, int pausedSteps = 0) {
    // For a score of 1000 the shadow is 7000. One paused second adds 3 to the round countdown and
    // leaves the start countdown as it is.
    return {score, score * kFactor, (protocol::kRoundSeconds + pausedSteps) * kStep,
            (protocol::kStartCountdownFrom + 1) * kStep};
}

// The key can be replaced so that a test can send a round scrambled with the wrong one.
std::string scrambled(const ScorePayload& payload, const std::string& key = kRules.keyWord) {
    return protocol::XorScramble(protocol::FormatScorePayload(payload), key);
}

// Hands the rules to the harness in its options, so these tests do not depend on environment
// variables.
api::ApiOptions withRules(protocol::ScoreRules rules = kRules) {
    api::ApiOptions options;
    options.minigameRules = std::move(rules);
    return options;
}

class MinigameScoresHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        // Each test begins with this one player, logged in and without a score.
        token_ = api_.registerAndLogin("pemain@kampus.ac.id", "password-pemain", "pemain");
    }

    // Takes the text as it is, so that tests can send broken payloads or another player's token.
    Answer upload(const std::string& score, const std::string& token) {
        return api_.post(kUpload, {{"login_token", token}, {"score", score}});
    }
    Answer upload(const ScorePayload& payload) { return upload(scrambled(payload), token_); }
    std::string bestOf(const std::string& token) {
        const Answer a = api_.post(kBest, {{"login_token", token}});
        // This endpoint answers "succes" with a single s, unlike the upload and the board, and the
        // test holds it to that spelling. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_EQ(a.result(), "succes") << a.body;
        return a.text("score");
    }
    // Sent without a token, as the board can be read without logging in.
    Answer board() { return api_.request("GET", kBoard, "", ""); }

    ApiHarness api_{GetParam(), withRules()};
    std::string token_;
};

TEST_P(MinigameScoresHttpTest, AnUploadNoRoundCouldSendIsRefusedAndItsHonestTwinIsStored) {
    // Each of these payloads differs from an honest round in a single field, so only one rule can
    // refuse it. Here the shadow is 7001 where 7000 is right.
    ScorePayload wrongShadow = roundOf(1000);
    wrongShadow.x2 += 1;
    ScorePayload otherFactor = roundOf(1000);
    // 8000 is still a multiple of the score, so a check for divisibility alone would let it
    // through.
    otherFactor.x2 = 1000 * (kFactor + 1);
    ScorePayload tx2Short = roundOf(1000);
    tx2Short.tx2 -= kStep;
    ScorePayload tx2OffStep = roundOf(1000);
    // Longer than a full round, as with a pause, but 1 is not a whole step of 3, so a check of the
    // minimum alone would accept it.
    tx2OffStep.tx2 += 1;
    ScorePayload tx1Short = roundOf(1000);
    tx1Short.tx1 -= kStep;
    ScorePayload tx1Long = roundOf(1000);
    // The start countdown must match exactly, so a step too many is refused as well. The round
    // countdown may run longer, as the row with a pause shows.
    tx1Long.tx1 += kStep;

    struct Case {
        const char* name;
        std::string score;
        int status;  // 200: stored
    };
    // Two kinds of refusal: 400 when the text cannot be turned into four numbers, 422 when it can
    // but no honest round gives those numbers.
    const Case cases[] = {
        {"wrong shadow", scrambled(wrongShadow), 422},
        {"shadow of another factor", scrambled(otherFactor), 422},
        {"round countdown one step short", scrambled(tx2Short), 422},
        {"round countdown off the step", scrambled(tx2OffStep), 422},
        {"start countdown one step short", scrambled(tx1Short), 422},
        {"start countdown one step long", scrambled(tx1Long), 422},
        {"above the most a round gives", scrambled(roundOf(protocol::kMaxRoundScore + 100)), 422},
        {"negative", scrambled(roundOf(-100)), 422},
        {"not made of coins and diamonds", scrambled(roundOf(1050)), 422},
        {"not Base64", "bukan base64!", 400},
        {"Base64 cut short", scrambled(roundOf(1000)).substr(1), 400},
        {"not four numbers", protocol::XorScramble("1000#7000#150", kRules.keyWord), 400},
        {"five numbers", protocol::XorScramble("1000#7000#150#18#1", kRules.keyWord), 400},
        {"scrambled with another key", scrambled(roundOf(1000), "LainKata"), 400},
        {"empty", "", 400},
        // The accepted twins, each one step inside a limit.
        {"no points", scrambled(roundOf(0)), 200},
        {"exactly one round", scrambled(roundOf(1000)), 200},
        {"a round with a pause", scrambled(roundOf(1100, 1)), 200},
        {"the most a round gives", scrambled(roundOf(protocol::kMaxRoundScore)), 200},
    };
    int best = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A whole round passes before each row, so none is refused for coming too soon and the
        // status speaks for the payload alone.
        api_.clock().advance(kOneRound);
        const Answer a = upload(c.score, token_);
        EXPECT_EQ(a.status, c.status) << a.body;
        if (c.status == 200) {
            EXPECT_EQ(a.result(), "success") << a.body;
            // Reads the score back from the accepted text instead of listing it in the table
            // again. Both results can be dereferenced because only rows stored with 200 get here.
            best = std::max(best, protocol::ParseScorePayload(*protocol::XorUnscramble(c.score, kRules.keyWord))->score);
        } else {
            EXPECT_EQ(a.result(), "failed") << a.body;
            EXPECT_FALSE(a.message().empty());
        }
        // Checked after refused rows too, since a refused upload must leave the best score as it
        // was.
        EXPECT_EQ(bestOf(token_), std::to_string(best));
    }
}

TEST_P(MinigameScoresHttpTest, OnlyTheLoginTokensPlayerUploads) {
    const std::string other = api_.registerAndLogin("lain@kampus.ac.id", "password-lain", "lain");
    // The same valid round is used throughout, so the refusals can come only from who is sending
    // it.
    const std::string valid = scrambled(roundOf(1200));
    struct Case {
        const char* name;
        Fields fields;
        httplib::Headers headers;
        int status;
    };
    // When header and field name different players the call is refused with 403, and neither of
    // them gets the score, as the checks after the loop show.
    const Case cases[] = {
        {"no token (a guest)", {{"score", valid}}, {}, 401},
        {"a dead token", {{"login_token", std::string(64, 'e')}, {"score", valid}}, {}, 401},
        {"header of one player, field of another",
         {{"login_token", other}, {"score", valid}},
         {{"Authorization", "Bearer " + token_}},
         403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = api_.post(kUpload, c.fields, c.headers);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_EQ(a.result(), "failed");
        // Reading the best score follows the same token rules as uploading, down to the status.
        EXPECT_EQ(api_.post(kBest, c.fields, c.headers).status, c.status);
    }
    EXPECT_EQ(bestOf(token_), "0");
    EXPECT_EQ(bestOf(other), "0");

    // The header alone names the player too.
    const Answer a = api_.post(kUpload, {{"score", valid}}, {{"Authorization", "Bearer " + token_}});
    EXPECT_EQ(a.result(), "success") << a.body;
    EXPECT_EQ(bestOf(token_), "1200");
    EXPECT_EQ(bestOf(other), "0");
}

TEST_P(MinigameScoresHttpTest, UploadsComeNoFasterThanARoundAndAResentOneCountsOnce) {
    // The waiting time in the rest of this test is measured from this upload.
    ASSERT_EQ(upload(roundOf(2000)).result(), "success");

    // One second short of a round, so the next upload is still too early.
    api_.clock().advance(kOneRound - 1s);
    // Higher than the stored 2000, so the best score would change if this upload were counted.
    const Answer tooSoon = upload(roundOf(2500));
    EXPECT_EQ(tooSoon.status, 429) << tooSoon.body;
    EXPECT_EQ(tooSoon.result(), "failed");
    EXPECT_EQ(bestOf(token_), "2000");

    // The client lost the first answer and sends the same round again.
    const Answer resent = upload(roundOf(2000));
    EXPECT_EQ(resent.status, 200) << resent.body;
    EXPECT_EQ(resent.result(), "success");

    // Counted once: the round's time runs from the first upload, not from the resent one.
    api_.clock().advance(1s);
    EXPECT_EQ(upload(roundOf(1500)).result(), "success");
    EXPECT_EQ(bestOf(token_), "2000") << "a lower score keeps the best";

    // The round of 1500 was counted although it did not raise the best score, so a new wait has
    // begun.
    api_.clock().advance(kOneRound);
    EXPECT_EQ(upload(roundOf(2600)).result(), "success");
    EXPECT_EQ(bestOf(token_), "2600");
}

TEST_P(MinigameScoresHttpTest, OfUploadsArrivingTogetherExactlyOneCounts) {
    constexpr int kUploads = 8;
    // Each thread writes only its own element, and the vector is read after the joins, so no lock
    // is needed.
    std::vector<int> statuses(kUploads);
    std::vector<std::thread> senders;
    for (int i = 0; i < kUploads; ++i) {
        senders.emplace_back([&, i] {
            // Each thread has its own client, so the uploads travel on separate connections and
            // can reach the server together.
            httplib::Client http("127.0.0.1", api_.port());
            // The scores all differ, because an identical round could pass as a resent one and
            // also get 200.
            const auto r = http.Post("/" + kUpload, httplib::Params{{"login_token", token_},
                                                                   {"score", scrambled(roundOf(100 * (i + 1)))}});
            // No reply at all becomes 0, which the check below refuses.
            statuses[i] = r ? r->status : 0;
        });
    }
    for (auto& t : senders) t.join();
    int stored = -1, accepted = 0;
    for (int i = 0; i < kUploads; ++i) {
        EXPECT_TRUE(statuses[i] == 200 || statuses[i] == 429) << i << ": " << statuses[i];
        if (statuses[i] == 200) {
            ++accepted;
            // Finds the score from the index: thread 4, for example, sent 500.
            stored = 100 * (i + 1);
        }
    }
    // The harness clock does not move during the test, so after the first counted upload the
    // others all come too soon.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(bestOf(token_), std::to_string(stored));
}

TEST_P(MinigameScoresHttpTest, ThePlayersBestSurvivesARestart) {
    EXPECT_EQ(bestOf(token_), "0") << "no score yet reads as 0";
    ASSERT_EQ(upload(roundOf(900)).result(), "success");
    // The old token is used again afterwards, so the login has to survive the restart along with
    // the score.
    api_.restart();
    EXPECT_EQ(bestOf(token_), "900");
}

TEST_P(MinigameScoresHttpTest, TheBoardListsTheTopTenHighestFirstAndTheEarlierOfEqualScores) {
    Answer empty = board();
    // A board without scores is still a success with an empty list. The fixture's player is
    // registered but has not uploaded, so is not on it.
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.result(), "success") << empty.body;
    EXPECT_TRUE(empty.json.at("data").empty());

    // Twelve players; "p3" reaches 3000 before "p7" does, "p9" has no score at all.
    const int scores[] = {100, 800, 3000, 400, 0, 2500, 3000, 700, -1, 1200, 600, 5000};
    for (int i = 0; i < 12; ++i) {
        const std::string name = "p" + std::to_string(i + 1);
        const std::string token = api_.registerAndLogin(name + "@kampus.ac.id", "password-" + name, name);
        if (scores[i] < 0) continue;
        // Gives each upload its own time, which is what ranks p3 above p7 at 3000 points. One
        // second is enough because the wait between rounds is kept for each player separately.
        api_.clock().advance(1s);
        ASSERT_EQ(upload(scrambled(roundOf(scores[i])), token).result(), "success") << name;
    }
    const Answer full = board();
    ASSERT_EQ(full.result(), "success") << full.body;
    const auto& data = full.json.at("data");
    const std::pair<const char*, int> expected[] = {{"p12", 5000}, {"p3", 3000}, {"p7", 3000}, {"p6", 2500},
                                                    {"p10", 1200}, {"p2", 800},  {"p8", 700},  {"p11", 600},
                                                    {"p4", 400},   {"p1", 100}};
    // Stops the test on a wrong length, before the loop indexes expected beyond its end.
    ASSERT_EQ(data.size(), std::size(expected));
    for (std::size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(data[i].at("username"), expected[i].first) << i;
        EXPECT_EQ(data[i].at("score"), expected[i].second) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MinigameScoresHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

TEST(MinigameScoresKey, NeverAppearsInLogsOrAnswers) {
    // Created before the harness so that the lines logged at the server's start are captured too.
    Log::Capture log;
    ApiHarness api(Backend::Sqlite, withRules());
    const std::string token = api.registerAndLogin("pemain@kampus.ac.id", "password-pemain", "pemain");
    std::vector<Answer> answers;
    answers.push_back(api.post(kUpload, {{"login_token", token}, {"score", scrambled(roundOf(1000))}}));
    answers.push_back(api.post(kUpload, {{"login_token", token}, {"score", scrambled(roundOf(1000), "LainKata")}}));
    // Sends the key word itself as the score, so an answer or log line that repeated the bad input
    // would give it away.
    answers.push_back(api.post(kUpload, {{"login_token", token}, {"score", kRules.keyWord}}));
    answers.push_back(api.post(kBest, {{"login_token", token}}));
    answers.push_back(api.request("GET", kBoard, "", ""));
    for (const auto& a : answers) EXPECT_EQ(a.body.find(kRules.keyWord), std::string::npos) << a.body;
    // Shows that the rules were really in use; with scores off, the key word would be missing from
    // the output for a less useful reason.
    EXPECT_EQ(answers[0].result(), "success");
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kRules.keyWord), std::string::npos) << line;
}

TEST(MinigameScoresOff, WithoutUsableRulesUploadsAreRefusedAndTheStartSaysSo) {
    // Each row spoils one of the three rules and keeps the other two usable.
    const protocol::ScoreRules unusable[] = {{"", 7, 3}, {"KampusQz", 0, 3}, {"KampusQz", 7, 0}};
    for (const auto& rules : unusable) {
        // A new capture for each row, so the counts below start again from zero.
        Log::Capture log;
        ApiHarness api(Backend::Sqlite, withRules(rules));
        EXPECT_EQ(log.count("mini-game scores are off"), 1);
        const std::string token = api.registerAndLogin("pemain@kampus.ac.id", "password-pemain", "pemain");
        const Answer a = api.post(kUpload, {{"login_token", token}, {"score", scrambled(roundOf(1000), rules.keyWord)}});
        EXPECT_EQ(a.status, 503) << a.body;
        EXPECT_EQ(a.result(), "failed");
        EXPECT_NE(a.message().find("off"), std::string::npos) << a.message();
        // Only uploading is turned off. Logging in and reading the best score still work, and
        // nothing was stored.
        EXPECT_EQ(api.post(kBest, {{"login_token", token}}).text("score"), "0");
        // Counted again after the refused upload, which must not log the line a second time.
        EXPECT_EQ(log.count("mini-game scores are off"), 1) << "logged once, at the start only";
    }
}

TEST(MinigameDemoScores, TheDemoStudentsFillTheBoardOnceAndKeepABetterScore) {
    ApiHarness api(Backend::Sqlite, withRules());
    std::ostringstream out;
    // The accounts come first because the demo scores are given to these accounts.
    api::seedDemoAccounts(api.server().accounts(), std::string("demo-password-1"), out);
    api::seedDemoScores(api.server().minigameScores(), api.server().accounts(), out);
    const Answer login = api.post("play/api/token.php", {{"email", "murid2@demo.kampus.test"},
                                                         {"password", "demo-password-1"}});
    const Answer better = api.post(kUpload, {{"login_token", login.text("token")}, {"score", scrambled(roundOf(4000))}});
    ASSERT_EQ(better.result(), "success") << better.body;
    // The second run must neither add rows to the board nor put murid2 back to the demo score.
    api::seedDemoScores(api.server().minigameScores(), api.server().accounts(), out);

    const Answer board = api.request("GET", kBoard, "", "");
    const auto& data = board.json.at("data");
    ASSERT_EQ(data.size(), 2u) << board.body;
    EXPECT_EQ(data[0].at("username"), "murid2");
    EXPECT_EQ(data[0].at("score"), 4000);
    EXPECT_EQ(data[1].at("username"), "murid1");
    // This is murid1's score from the demo data, so a change there must be repeated here.
    EXPECT_EQ(data[1].at("score"), 3700);
}

}  // namespace
}  // namespace kampus::test
