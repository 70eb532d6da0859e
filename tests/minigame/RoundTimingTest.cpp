// The two countdowns on the stepped clock: what the time texts read when, when the round ends, how
// the menu's pause stretches it, and the countdown check values the upload carries.
#include <gtest/gtest.h>

#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

class RoundTiming : public ::testing::Test {
protected:
    FakeScoreApi api;
    // Its constructor has already run a frame of zero length, so the tests start at time 0 with
    // the start countdown showing.
    MiniGameScene scene{api.root()};
    MiniGame1Controller& round = *scene.round;
    std::string time() const { return round.textcountdown->text; }
};

// Minutes don't roll over into hours: 3600 s is written as 60:00. 65 s splits into 1 minute and 5
// seconds, each padded to two digits.
TEST(KonversiKeMenitDetik, WritesMinutesAndSecondsWithTwoDigitsEach) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{50, "00:50"}, {65, "01:05"}, {0, "00:00"}, {3600, "60:00"}, {9, "00:09"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(MiniGame1Controller::KonversiKeMenitDetik(c.seconds), c.text) << c.seconds;
}

TEST_F(RoundTiming, StartCountdownThenRoundThenEndPanel) {
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:50");
    EXPECT_TRUE(scene.shown(round.starttingPanel));
    EXPECT_TRUE(scene.game->_playerDisableControl) << "no walking during the start countdown";
    // The checks sit 0.05 s before and after an expected change. That is three frames of 1/60 s,
    // enough to keep rounding in the frame times from deciding the result.
    scene.runUntil(1.95);
    EXPECT_EQ(round.textStarttingCountdown->text, "");
    scene.runUntil(2.05);
    EXPECT_EQ(round.textStarttingCountdown->text, "5") << "5 shows 2 s after the start";
    scene.runUntil(6.95);
    EXPECT_EQ(round.textStarttingCountdown->text, "1");
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:50") << "the round has not begun";
    scene.runUntil(7.05);
    EXPECT_EQ(round.textStarttingCountdown->text, "0");
    EXPECT_FALSE(scene.shown(round.starttingPanel));
    EXPECT_FALSE(scene.game->_playerDisableControl);
    // The first second is taken off as the round begins, so the text goes from 50 to 49 at 7 s and
    // reaches 00:00 at 56 s. The zero then stands for one more second, and the end comes at 57 s.
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:49") << "the round begins 7 s after the start";
    scene.runUntil(56.05);
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:00");
    EXPECT_FALSE(round.isend);
    scene.runUntil(56.95);
    EXPECT_FALSE(scene.shown(round.endPanel));
    scene.runUntil(57.05);
    EXPECT_TRUE(round.isend) << "the end panel comes 50 s after the round began";
    EXPECT_TRUE(scene.shown(round.endPanel));
    EXPECT_TRUE(scene.game->_playerDisableControl);
    // With kStep 3, the six start numbers give 18 and the fifty seconds of the round give 150.
    EXPECT_EQ(round.tx1, 6 * kStep) << "one step per start number, 5 … 0";
    EXPECT_EQ(round.tx2, 50 * kStep) << "one step per second of the round";
}

TEST_F(RoundTiming, TheMenuPausesTheCountButNotTheSteps) {
    // The count has stepped at 7, 8, 9 and 10 s by now, which takes 50 down to 46.
    scene.runUntil(10.5);
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:46");
    scene.game->SwitchMenu();
    EXPECT_TRUE(round.ispause);
    // The pause from 10.5 to 13.5 s covers the steps at 11, 12 and 13 s. The time text stands
    // still for these three, which moves the end from 57 to 60 s.
    scene.runUntil(13.5);
    EXPECT_EQ(time(), "Waktu Tersisa <br>00:46") << "a paused round shows the same time";
    scene.game->SwitchMenu();
    EXPECT_FALSE(round.ispause);
    scene.runUntil(59.95);
    EXPECT_FALSE(round.isend) << "three paused seconds make the round three seconds longer";
    scene.runUntil(60.05);
    EXPECT_TRUE(round.isend);
    // The 50 counted and 3 paused seconds give 53 × 3 = 159. tx1 keeps its 18, since the start
    // countdown was over before the pause.
    EXPECT_EQ(round.tx2, 53 * kStep) << "paused seconds step the check value too";
    EXPECT_EQ(round.tx1, 6 * kStep);
}

}  // namespace
}  // namespace kampus::test
