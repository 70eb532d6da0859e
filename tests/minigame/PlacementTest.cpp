// Where the round puts its coins and diamonds: at most 50 picks of which the first ten are
// diamonds, nothing left of the unpicked spots, and a shuffle that only reorders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

// Builds the scene without running a frame, so the spots are seen as built, before a round has
// picked any of them.
TEST(MiniGamePlacement, TheSceneHoldsMoreSpotsThanPicksEachWithACoinShown) {
    TempDir dir;
    Engine engine{testConfig(dir)};
    scenes::BuildMiniGame1(engine);
    GameObject* spots = engine.Find("CoinSpots");
    ASSERT_TRUE(spots);
    ASSERT_GE(spots->childCount(), 60u);
    for (const auto& spot : spots->children()) {
        EXPECT_FALSE(spot->activeSelf()) << "spots wait for the round's picks";
        GameObject& collectible = spot->child(0);
        ASSERT_EQ(collectible.childCount(), 2u);
        EXPECT_EQ(collectible.child(0).tag, "Coin");
        EXPECT_TRUE(collectible.child(0).activeSelf());
        EXPECT_EQ(collectible.child(1).tag, "Diamond");
        EXPECT_FALSE(collectible.child(1).activeSelf());
    }
}

TEST(MiniGamePlacement, AtMostFiftyPicksAtMostTenDiamondsAndNoUnpickedSpotLeft) {
    FakeScoreApi api;
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        MiniGameScene scene(api.root());
        scene.engine.Frame(MiniGameScene::kFrame);  // the destroyed spots go at the frame's end
        const auto spots = scene.spots();
        // spots() leaves out destroyed objects while childCount() counts whatever is still
        // attached. They agree once the frame above has removed the unpicked spots.
        EXPECT_EQ(spots.size(), scene.round->coinTransformChild->childCount());
        // This is a bound and not an exact 50 because picks may repeat. If all 64 spots are
        // equally likely, 50 picks reach about 35 different ones.
        EXPECT_LE(spots.size(), 50u);
        // Picks may repeat a spot, but 50 picks among 64 spots always leave far more than ten.
        EXPECT_GE(spots.size(), 11u);
        int diamonds = 0;
        for (GameObject* s : spots) {
            EXPECT_TRUE(s->activeSelf()) << "an unpicked spot was left";
            const bool diamond = MiniGameScene::isDiamond(*s);
            // isDiamond reads the second model, so the first must have the opposite state. Both
            // shown or both hidden fails here.
            EXPECT_NE(s->child(0).child(0).activeSelf(), diamond) << "a spot shows exactly one model";
            diamonds += diamond;
        }
        EXPECT_GE(diamonds, 1);
        // Diamond picks can land on the same spot too: ten picks over eight different spots give
        // eight diamonds, not ten.
        EXPECT_LE(diamonds, 10);
    }
}

// Uses a bare controller and a hand-made container instead of the real scene, so a test decides
// how many spots there are and in what order.
class Shuffle : public ::testing::Test {
protected:
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const auto& c : container.children()) names.push_back(c->name);
        return names;
    }
    TempDir dir;
    Engine engine{testConfig(dir)};
    GameObject& container = engine.CreateObject("Spots");
    MiniGame1Controller& round = engine.CreateObject("Round").AddComponent<MiniGame1Controller>();
};

TEST_F(Shuffle, ReordersTheSpotsAndKeepsEachOnce) {
    // Keep this at ten or below. The names are compared after a text sort, and "10" would sort
    // before "2", so the sorted list would no longer match the creation order.
    const int n = 6;
    for (int i = 0; i < n; ++i) container.AddChild(std::to_string(i));
    round.coinTransformChild = &container;
    const auto original = order();
    std::set<std::string> seenFirst;
    bool changed = false;
    // With a fair shuffle, the chance that a given one of six spots never comes first in 300 tries
    // is (5/6)^300, far below one in a billion, so the check on seenFirst doesn't fail by bad
    // luck.
    for (int k = 0; k < 300; ++k) {
        round.AcakPosisi();
        auto now = order();
        changed = changed || now != original;
        // Has to be read before the sort below, which would put "0" in front every time.
        seenFirst.insert(now.front());
        std::sort(now.begin(), now.end());
        ASSERT_EQ(now, original) << "every spot once, none lost or doubled";
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(seenFirst.size(), std::size_t(n)) << "every spot comes first at some shuffle";
}

// Covers a null container and then one with no children. Both methods must return without touching
// a spot, and must not add any.
TEST_F(Shuffle, AnEmptyOrMissingContainerIsLeftAlone) {
    round.AcakPosisi();  // no container
    round.Enable50();
    round.coinTransformChild = &container;
    round.AcakPosisi();
    round.Enable50();
    EXPECT_EQ(container.childCount(), 0u);
}

TEST_F(Shuffle, FewerSpotsThanPicksGetOnePickEach) {
    // Mirrors the real scene's layout: spot, collectible, then coin at index 0 and diamond at
    // index 1. The order counts because isDiamond looks children up by index.
    for (int i = 0; i < 4; ++i) {
        GameObject& spot = container.AddChild("Spot");
        GameObject& collectible = spot.AddChild("Collectible");
        collectible.AddChild("Coin");
        collectible.AddChild("Diamond").SetActive(false);
        spot.SetActive(false);
    }
    round.coinTransformChild = &container;
    round.Enable50();
    // Destroyed spots stay attached until a frame ends, so the child count means nothing before
    // this.
    engine.Frame(0);
    // Four picks (one may repeat a spot); the first ten picks are diamonds, so all are.
    ASSERT_GE(container.childCount(), 1u);
    ASSERT_LE(container.childCount(), 4u);
    for (const auto& s : container.children()) {
        EXPECT_TRUE(s->activeSelf());
        EXPECT_TRUE(MiniGameScene::isDiamond(*s));
    }
}

}  // namespace
}  // namespace kampus::test
