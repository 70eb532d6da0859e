// Picking up: what a coin and a diamond are worth, the shadow check value, and nothing collected
// while the round is paused or over.
#include <gtest/gtest.h>

#include "platform/media/AudioOutput.h"
#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

class Collecting : public ::testing::Test {
protected:
    // runUntil takes a time since the scene started, not a duration. The start countdown ends at 7
    // s, so 7.5 is half a second into play.
    void SetUp() override { scene.runUntil(7.5); }  // the round is under way
    FakeScoreApi api;
    // Declared after api because it needs the server's root address, and before round, which
    // refers to the controller this scene found.
    MiniGameScene scene{api.root()};
    MiniGame1Controller& round = *scene.round;
};

TEST_F(Collecting, ACoinIsWorth100AndADiamond500) {
    struct Step {
        bool diamond;
        int score;
    };
    // The scores are running totals: 0 + 100 = 100, + 500 = 600, + 100 = 700. With kFactor 7 the
    // shadow must read 700, 4200 and 4900.
    for (const Step& s : {Step{false, 100}, Step{true, 600}, Step{false, 700}}) {
        GameObject* spot = scene.firstSpot(s.diamond);
        ASSERT_TRUE(spot);
        // spots() skips destroyed objects, so the count drops by exactly one if the walk picked up
        // this spot and no neighbour.
        const auto before = scene.spots().size();
        scene.walkInto(*spot);
        EXPECT_EQ(round.score, s.score);
        EXPECT_EQ(round.x2, s.score * kFactor) << "the shadow follows the score";
        EXPECT_EQ(round.textScore->text, std::to_string(s.score));
        EXPECT_EQ(scene.spots().size(), before - 1) << "the picked spot is gone";
    }
    EXPECT_EQ(scene.engine.service<AudioOutput>().played(), 0) << "a headless engine plays no sound";
}

TEST_F(Collecting, NothingIsPickedUpWhilePausedOrAfterTheEnd) {
    struct Case {
        const char* what;
        void (*set)(MiniGameScene&);
    };
    const Case cases[] = {
        {"the menu is open", [](MiniGameScene& s) { s.game->SwitchMenu(); }},
        // The guard itself, with the body's collider still on.
        {"paused with the controls on", [](MiniGameScene& s) { s.round->ispause = true; }},
        {"the round has ended, controls given back",
         [](MiniGameScene& s) {
             // The first H opens the menu and the second closes it and enables the controls, so
             // the player can touch the coin while isend is true.
             s.runToEnd();
             s.tapKey(Key::H);
             s.tapKey(Key::H);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeScoreApi api2;
        MiniGameScene fresh(api2.root());
        fresh.runUntil(7.5);
        c.set(fresh);
        GameObject* spot = fresh.firstSpot(false);
        ASSERT_TRUE(spot);
        fresh.walkInto(*spot);
        EXPECT_EQ(fresh.round->score, 0);
        EXPECT_FALSE(spot->destroyed()) << "the coin stays";
        // Lets requests still in flight finish before this case's scene and fake API are
        // destroyed.
        fresh.waitIdle();
    }
}

}  // namespace
}  // namespace kampus::test
