// The end of a round: the best score's text, the upload's states on the end panel, the payload and
// its scrambling, the retry, and the answers of the two calls arriving in either order.
#include <gtest/gtest.h>

#include <set>

#include "protocol/ScorePayload.h"
#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

using protocol::kGetHiScoreUrl;
using protocol::kSetHiScoreUrl;

// Plays whole rounds of the mini game against a fake score API and checks what the end panel shows
// and what was posted. The API can hold back the answer of one call, which lets a test look at the
// panel in the middle of an upload or choose which of the two answers comes first. Answers are set
// before the step that triggers the call, because the scene asks for the best score at its start
// and again at the end, when it also uploads the score.
constexpr ui::Color kGreen{0, 1, 0, 1};
constexpr ui::Color kRed{1, 0, 0, 1};

// Turns a posted form back into its numbers by undoing the scrambling and parsing the text. A
// payload that does not parse becomes all -1, so the caller's comparison with a real score fails
// too. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
protocol::ScorePayload sent(const FakeForm& form) {
    const auto text = protocol::XorUnscramble(form.at("score"), kKeyWord);
    EXPECT_TRUE(text);
    const auto payload = protocol::ParseScorePayload(text.value_or(""));
    EXPECT_TRUE(payload) << *text;
    return payload.value_or(protocol::ScorePayload{-1, -1, -1, -1});
}

// Holds one fake API and the current scene, and names the three states of the end panel. Each
// predicate checks the hidden parts as well as the shown ones, so a panel that mixes two states
// matches none of them.
class Upload : public ::testing::Test {
protected:
    // The new scene is built before the old one is destroyed, and a reference from an earlier
    // start() is dead after this call. The API and its list of posts live on from scene to scene.
    MiniGameScene& start(MiniGameScene::Options options = {}) {
        scene_ = std::make_unique<MiniGameScene>(api.root(), options);
        return *scene_;
    }
    bool uploading(MiniGameScene& s) const {
        const MiniGame1Controller& r = *s.round;
        return s.shown(r.texterror) && r.texterror->text == "Mengirim Skor.." && r.texterror->color == kGreen &&
               s.shown(r.spinnerUploading) && !s.shown(r.btnretry) && !s.shown(r.btnplayagain) && !s.shown(r.btnexit);
    }
    bool failed(MiniGameScene& s) const {
        const MiniGame1Controller& r = *s.round;
        return s.shown(r.texterror) && r.texterror->text == "Gagal Mengirim Skor,Tolong Coba lagi!" &&
               r.texterror->color == kRed && !s.shown(r.spinnerUploading) && s.shown(r.btnretry) &&
               !s.shown(r.btnplayagain) && !s.shown(r.btnexit);
    }
    bool done(MiniGameScene& s) const {
        const MiniGame1Controller& r = *s.round;
        return !s.shown(r.texterror) && !s.shown(r.spinnerUploading) && !s.shown(r.btnretry) &&
               s.shown(r.btnplayagain) && s.shown(r.btnexit);
    }
    // Declared before the scene so that it is destroyed after it: the scene was given this API's
    // address.
    FakeScoreApi api;
    std::unique_ptr<MiniGameScene> scene_;
};

TEST_F(Upload, ARoundWithoutPointsSendsZerosWithTheCountdownSteps) {
    api.answer(kGetHiScoreUrl, bestAnswer("1200"));
    api.answer(kSetHiScoreUrl, kStored);
    MiniGameScene& s = start();
    EXPECT_FALSE(s.shown(s.round->texterror)) << "the status line is hidden until the end";
    // Held before the round ends, so the upload cannot finish before the waiting state is checked.
    api.hold(kSetHiScoreUrl);
    s.runToEnd();
    EXPECT_TRUE(uploading(s));
    auto* dots = s.round->spinnerUploading->FindDescendant("Dots")->GetComponent<ui::Text>();
    std::set<std::string> seen;
    // Four looks 0.3 seconds apart. The set drops repeats and order, so the check only asks that
    // all three dot patterns appear and nothing else does.
    for (int i = 0; i < 4; ++i) {
        s.engine.Advance(0.3, MiniGameScene::kFrame);
        seen.insert(dots->text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{".", "..", "..."})) << "the spinner moves while the upload waits";
    EXPECT_TRUE(uploading(s));
    api.release(kSetHiScoreUrl);
    EXPECT_EQ(s.round->textcurent->text, "Skor Kamu : 0");
    EXPECT_EQ(s.round->textbest->text, "Skor Terbaik Kamu : 1200");
    ASSERT_TRUE(s.waitIdle());
    EXPECT_TRUE(done(s));
    const auto uploads = api.posts(kSetHiScoreUrl);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].at("login_token"), "tok-murid1");
    const std::string scrambled = uploads[0].at("score");
    // No points leave the first two fields at 0, but the last two still carry 50 and 6 times the
    // step. With a step of 3 the text would be 0#0#150#18.
    const std::string plain = "0#0#" + std::to_string(50 * kStep) + "#" + std::to_string(6 * kStep);
    EXPECT_EQ(scrambled, protocol::XorScramble(plain, kKeyWord));
    // The length is that of padded Base64, four characters for every three bytes begun: 10 bytes
    // of plain text give 16 characters.
    EXPECT_EQ(scrambled.size(), 4 * ((plain.size() + 2) / 3));
    // The scene start and the end each asked for the best score, with the token.
    const auto best = api.posts(kGetHiScoreUrl);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[1], (FakeForm{{"login_token", "tok-murid1"}}));
}

TEST_F(Upload, ARefusalOrAFailureOffersOnlyTheRetryWhichSendsTheSamePayload) {
    // Three ways to fail: a well-formed refusal, an HTTP error, and a 200 whose body is not JSON.
    // All must lead to the same panel.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {{"refused", kRefused, 200}, {"server error", "", 500}, {"not JSON", "<html>", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        api.answer(kGetHiScoreUrl, bestAnswer("0"));
        api.answer(kSetHiScoreUrl, c.body, c.status);
        MiniGameScene& s = start();
        s.runUntil(7.5);
        s.walkInto(*s.firstSpot(true));
        s.runToEnd();
        ASSERT_TRUE(s.waitIdle());
        EXPECT_TRUE(failed(s));
        // The posts pile up over the loop because the API is shared, so back() picks this case's
        // upload. It is copied here since the retry adds another post that is compared with it.
        const auto first = api.posts(kSetHiScoreUrl).back();
        EXPECT_EQ(sent(first).score, 500);
        // One collectible is worth 500 points, and x2 must be that score times the factor from the
        // score rules.
        EXPECT_EQ(sent(first).x2, 500 * kFactor);
        // The API turns friendly before the click, so the retry is the only thing that changes the
        // outcome.
        api.answer(kSetHiScoreUrl, kStored);
        ASSERT_TRUE(s.round->btnretry->Click());
        EXPECT_TRUE(uploading(s));
        ASSERT_TRUE(s.waitIdle());
        EXPECT_TRUE(done(s));
        EXPECT_EQ(api.posts(kSetHiScoreUrl).back().at("score"), first.at("score")) << "the retry sends the same";
    }
}

TEST_F(Upload, WithoutTheScoreRulesNothingIsSentAndTheRetryStays) {
    api.answer(kGetHiScoreUrl, bestAnswer("0"));
    // The API would accept an upload, so the failed state below can only come from the missing
    // rules.
    api.answer(kSetHiScoreUrl, kStored);
    MiniGameScene& s = start({.loggedIn = true, .rules = false});
    s.runToEnd();
    ASSERT_TRUE(s.waitIdle());
    EXPECT_TRUE(failed(s));
    EXPECT_TRUE(api.posts(kSetHiScoreUrl).empty());
}

TEST_F(Upload, TheBestScoreTextFollowsWhicheverBestScoreAnswerComes) {
    struct Case {
        const char* what;
        const char* heldFirst;  // the call whose answer is held back until the other has come
        std::string bestAtEnd;  // the answer to the second best-score call
        int points;             // a diamond or nothing
        const char* text;
    };
    // The best score known at the start is 100. With 500 points a later answer of 200 is beaten
    // and 900 is not; with 0 points a refused or failed answer leaves the 100 standing.
    const Case cases[] = {
        {"upload first, the best is lower", kGetHiScoreUrl, bestAnswer("200"), 500, "Skor Terbaik Baru !"},
        {"best first, the best is higher", kSetHiScoreUrl, bestAnswer("900"), 500, "Skor Terbaik Kamu : 900"},
        {"upload first, the best is refused", kGetHiScoreUrl, kRefused, 0, "Skor Terbaik Kamu : 100"},
        {"best first, the fetch fails", kSetHiScoreUrl, "", 0, "Skor Terbaik Kamu : 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api.answer(kGetHiScoreUrl, bestAnswer("100"));
        api.answer(kSetHiScoreUrl, kStored);
        MiniGameScene& s = start();
        // The first best-score call must be answered before its answer is replaced below, or the
        // round would not start from 100.
        ASSERT_TRUE(s.waitIdle());
        EXPECT_EQ(s.round->hiscore, 100);
        s.runUntil(7.5);
        if (c.points) s.walkInto(*s.firstSpot(true));
        // An empty body in the table stands for a failed fetch and is sent with status 500.
        api.answer(kGetHiScoreUrl, c.bestAtEnd, c.bestAtEnd.empty() ? 500 : 200);
        api.hold(c.heldFirst);
        s.runToEnd();
        // This compares addresses, not text, which works because the table holds the very same
        // constants.
        const char* other = c.heldFirst == kGetHiScoreUrl ? kSetHiScoreUrl : kGetHiScoreUrl;
        // Two calls leave at the end of the round, so one still in flight means the other has been
        // answered and the held one is waiting.
        ASSERT_TRUE(pumpUntil(s.engine, [&] { return s.engine.service<HttpClient>().inFlight() == 1; }));
        if (other == kSetHiScoreUrl) {
            EXPECT_TRUE(done(s)) << "the upload answered while the best score waits";
        }
        api.release(c.heldFirst);
        ASSERT_TRUE(s.waitIdle());
        EXPECT_TRUE(done(s));
        EXPECT_EQ(s.round->textbest->text, c.text);
    }
}

TEST(MiniGameNotLoggedIn, ThePanelAndNoRound) {
    FakeScoreApi api;
    MiniGameScene s(api.root(), {.loggedIn = false});
    EXPECT_TRUE(s.shown(s.round->notLoginPanel));
    EXPECT_TRUE(s.game->_playerDisableControl);
    EXPECT_TRUE(s.engine.screen().cursorVisible);
    // Time runs on well past the start, to show that the round stays unstarted rather than merely
    // being late.
    s.runUntil(70);
    EXPECT_FALSE(s.shown(s.round->starttingPanel));
    EXPECT_FALSE(s.round->isend);
    EXPECT_EQ(s.round->textcountdown->text, "");
    for (GameObject* spot : s.spots()) EXPECT_FALSE(spot->activeSelf()) << "no collectible placed";
    EXPECT_TRUE(api.posts(protocol::kGetHiScoreUrl).empty());
    EXPECT_TRUE(api.posts(protocol::kSetHiScoreUrl).empty());
    ASSERT_TRUE(s.engine.Find("NotLoginPanel")->FindDescendant("Back")->GetComponent<ui::Button>()->Click());
    // The scene is checked after one more frame, which gives the click's scene change time to
    // happen.
    s.engine.Frame(MiniGameScene::kFrame);
    EXPECT_EQ(s.engine.scenes().activeSceneName(), "Dalam Gedung");
}

}  // namespace
}  // namespace kampus::test
