/*
 * Checks coroutines that wait on the engine's stepped clock. A Waiter starts routines that note
 * the time at which they wake, and the tests move the clock with Advance or Frame and look at the
 * notes, so no real time has to pass. A routine belongs to its component: destroying the component
 * or deactivating its object ends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class Waiter : public Component {
public:
    std::vector<double> wokeAt;
    // Static, so the count can still be read after the component that ran the routine has been
    // destroyed.
    static inline int resumedAfterWait = 0;
    Routine CountAfter(double s) {
        co_await Wait(s);
        ++resumedAfterWait;
    }
    Routine WaitTwice(double a, double b) {
        co_await Wait(a);
        wokeAt.push_back(engine().time().time);
        co_await Wait(b);
        wokeAt.push_back(engine().time().time);
    }
    Routine Realtime(double s) {
        co_await WaitRealtime(s);
        wokeAt.push_back(engine().time().unscaledTime);
    }
    // The routine keeps the pointer and reads it again at later checks, so the flag must outlive
    // the wait.
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        wokeAt.push_back(engine().time().time);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    Waiter& waiter = engine.CreateObject("w").AddComponent<Waiter>();
    void SetUp() override { engine.Frame(0.0); }
};

TEST_F(RoutineTest, WaitsGameSecondsOnTheSteppedClock) {
    waiter.StartRoutine(waiter.WaitTwice(1.2, 0.5));
    engine.Advance(1.1);
    EXPECT_TRUE(waiter.wokeAt.empty());
    engine.Advance(0.2);
    ASSERT_EQ(waiter.wokeAt.size(), 1u);
    // A wait ends on a frame, not between two, so waking may come up to one step of 1/60 s after
    // the asked time.
    EXPECT_NEAR(waiter.wokeAt[0], 1.2, 1.0 / 60 + 1e-6);
    engine.Advance(0.5);
    ASSERT_EQ(waiter.wokeAt.size(), 2u);
    EXPECT_NEAR(waiter.wokeAt[1] - waiter.wokeAt[0], 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, TimeScaleSlowsGameWaitsButNotRealtimeWaits) {
    engine.SetTimeScale(0.5);
    waiter.StartRoutine(waiter.WaitTwice(1.0, 100));
    waiter.StartRoutine(waiter.Realtime(1.0));
    // At half speed 1.05 s is only 0.525 game seconds, so the game wait of 1.0 is still running.
    // After one more second it stands at 1.025 and is over, while the following wait of 100 keeps
    // the count at two.
    engine.Advance(1.05);
    ASSERT_EQ(waiter.wokeAt.size(), 1u) << "only the realtime wait is over";
    engine.Advance(1.0);
    EXPECT_EQ(waiter.wokeAt.size(), 2u);
}

TEST_F(RoutineTest, RoutineEndsWithItsComponent) {
    // The counter is shared by all Waiters and keeps its value between tests, so it starts from
    // zero here.
    Waiter::resumedAfterWait = 0;
    waiter.StartRoutine(waiter.CountAfter(0.5));
    auto& other = engine.CreateObject("o").AddComponent<Waiter>();
    engine.Frame(0);
    other.StartRoutine(other.CountAfter(0.5));
    waiter.Destroy();
    engine.Advance(2.0);
    EXPECT_EQ(Waiter::resumedAfterWait, 1) << "only the surviving component's routine went on";
}

TEST_F(RoutineTest, RoutineStopsWhenObjectIsDeactivated) {
    waiter.StartRoutine(waiter.WaitTwice(0.5, 0.5));
    waiter.gameObject().SetActive(false);
    engine.Advance(1.0);
    // Switching the object back on does not revive the routine: the second full second would be
    // enough for the first 0.5 s wait, yet nothing is noted.
    waiter.gameObject().SetActive(true);
    engine.Advance(1.0);
    EXPECT_TRUE(waiter.wokeAt.empty());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool flag = false;
    waiter.StartRoutine(waiter.UntilFlag(&flag));
    engine.Advance(1.0);
    EXPECT_TRUE(waiter.wokeAt.empty());
    flag = true;
    engine.Frame(0.1);
    EXPECT_EQ(waiter.wokeAt.size(), 1u);
}

}  // namespace
}  // namespace kampus
