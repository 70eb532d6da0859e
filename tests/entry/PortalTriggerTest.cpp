// A gate's trigger volume: it fires when the local player walks in, once per entry, and not for a
// player who first appears standing inside it.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "entry/PortalTrigger.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class PortalTriggerTest : public ::testing::Test {
protected:
    PortalTriggerTest() {
        gate.localPosition = {10, 2, 0};
        trigger.halfExtents = {2, 2, 1};
        trigger.onPlayerEnter.Subscribe([this] { ++entries; });
        engine.Frame(0);
    }
    // Puts the player at `at` and runs a frame; the entries counted so far.
    int standAt(Vec3 at) {
        game._currentPlayer = &player;
        player.localPosition = at;
        engine.Frame(1.0 / 60);
        return entries;
    }

    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameManager& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& player = engine.CreateObject("Player");
    GameObject& gate = engine.CreateObject("Portal Loby");
    PortalTrigger& trigger = gate.AddComponent<PortalTrigger>();
    int entries = 0;
};

TEST_F(PortalTriggerTest, WalkingInFiresOncePerEntry) {
    struct Step {
        Vec3 at;
        int entriesAfter;
    };
    const Step walk[] = {
        {{10, 0.5f, 3}, 0},    // in front of the gate
        {{10, 0.5f, 0.9f}, 1},  // in
        {{11, 0.5f, 0}, 1},     // still in
        {{10, 0.5f, -1.5f}, 1}, // through and out the other side
        {{13, 0.5f, 0}, 1},     // beside it
        {{9, 0.5f, 0.5f}, 2},   // in again
    };
    for (const Step& s : walk) EXPECT_EQ(standAt(s.at), s.entriesAfter) << s.at.x << " " << s.at.z;
}

TEST_F(PortalTriggerTest, APlayerWhoAppearsInsideHasNotEnteredIt) {
    EXPECT_EQ(standAt({10, 0.5f, 0}), 0);
    EXPECT_EQ(standAt({10, 0.5f, 0.2f}), 0);
    EXPECT_EQ(standAt({10, 0.5f, 5}), 0);
    EXPECT_EQ(standAt({10, 0.5f, 0}), 1);
}

TEST_F(PortalTriggerTest, NoLocalPlayerNoEntry) {
    engine.Frame(1.0 / 60);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(trigger.Contains({10, 5, 0})) << "above the gate";
    EXPECT_TRUE(trigger.Contains({8, 0, -1}));
}

}  // namespace
}  // namespace kampus
