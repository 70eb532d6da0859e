/*
 * Checks how timed moves of objects, widgets and plain values run on the engine's frames. Tests
 * start a move through the tween service, often chain an ease or a completion callback onto it,
 * then step the engine and compare positions with the curve. A move changes nothing until a frame
 * runs, and its callback comes after the end value is written. The later tests cover moves that
 * end early: cancelled ones and those whose target is destroyed stop without a callback, while a
 * callback whose owner is gone is skipped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Tweens.h"
#include "tests/support/TempDir.h"

namespace kampus::media {
namespace {

// Frames of 0.1 s keep the sampled times exact enough to compare against the curves.
constexpr double kFrame = 0.1;

class Tweening : public ::testing::Test {
protected:
    // A frame of no length runs before each test body, so the engine has been through one frame
    // before the first move starts.
    Tweening() { engine.Frame(0); }
    // Split into frames of kFrame, so step(0.5) runs five of them and a move is updated at each.
    void step(double seconds) { engine.Advance(seconds, kFrame); }

    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    Tweens& tweens = engine.service<Tweens>();
    GameObject& car = engine.CreateObject("Car");
};

TEST(Eases, StartAtZeroPassTheirMidpointAndEndAtOne) {
    struct Case {
        Ease ease;
        float half;
    };
    // At half time InQuad gives 0.5 * 0.5 = 0.25, and OutQuad mirrors it with 0.75.
    for (const Case& c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                          Case{Ease::InOutQuad, 0.5f}}) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0.f), 0.f);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0.5f), c.half);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 1.f), 1.f);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 1.5f), 1.f);  // past the end stays at the end
        EXPECT_FLOAT_EQ(applyEase(c.ease, -1.f), 0.f);
    }
    // The two halves of InOutQuad join at 0.5: at 0.25 the first gives 2 * 0.25 * 0.25 = 0.125,
    // and at 0.75 the second gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutQuad, 0.75f), 0.875f);
}

TEST_F(Tweening, LocalHeightFollowsTheCurveAtSteppedTimes) {
    struct Sample {
        double at;
        float linear, byDefault;
    };
    // From 2 to 6 in 2 s: linear covers 4 * t/2; the default (out-quad) 4 * f(2 - f).
    const std::vector<Sample> samples = {{0.5, 3.0f, 3.75f}, {1.0, 4.0f, 5.0f}, {1.5, 5.0f, 5.75f}, {2.0, 6.f, 6.f},
                                         {3.0, 6.f, 6.f}};
    GameObject& other = engine.CreateObject("Other");
    car.localPosition = {1, 2, 3};
    other.localPosition = {0, 2, 0};
    tweens.MoveLocalY(car, 6, 2.0).setEase(Ease::Linear);
    tweens.MoveLocalY(other, 6, 2.0);
    double now = 0;
    for (const Sample& s : samples) {
        // Sample times count from the start, so only the difference is stepped. At 0.5 s a quarter
        // of the time is over: linear gives 2 + 4 * 0.25 = 3, the default 2 + 4 * 0.25 * 1.75 =
        // 3.75.
        step(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(car.localPosition.y, s.linear, 1e-4);
        EXPECT_NEAR(other.localPosition.y, s.byDefault, 1e-4);
    }
    // Only the height moved.
    EXPECT_FLOAT_EQ(car.localPosition.x, 1);
    EXPECT_FLOAT_EQ(car.localPosition.z, 3);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(Tweening, EveryKindOfTargetReachesItsEnd) {
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& strip = engine.CreateObject("Strip");
    auto& widget = strip.AddComponent<ui::Widget>();
    auto& owner = engine.CreateObject("Owner").AddComponent<ui::Widget>();
    widget.rect.x = 40;
    widget.rect.y = 5;
    float value = 0;

    tweens.MoveLocal(car, {1, 2, 3}, 1.0).setEase(Ease::Linear);
    tweens.MoveLocalX(parent, 20, 1.0);
    tweens.MoveRectX(widget, -160, 1.0).setEase(Ease::Linear);
    tweens.MoveRectY(widget, 25, 1.0);
    // A plain value has no object of its own to follow, so the owner's lifetime is passed along
    // with the callback.
    tweens.Value(1, 3, 1.0, [&](float v) { value = v; }, owner.lifetime()).setEase(Ease::Linear);

    step(0.5);
    EXPECT_NEAR(car.localPosition.x, 0.5f, 1e-4);
    // Halfway from 40 to -160 is -60: the move starts from the value the widget has, not from
    // zero.
    EXPECT_NEAR(widget.rect.x, -60.f, 1e-3);
    EXPECT_NEAR(value, 2.f, 1e-4);
    step(0.5);
    // Compared exactly, because the last frame must leave the end value itself and not a sum of
    // steps close to it.
    EXPECT_EQ(car.localPosition, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(parent.localPosition.x, 20);
    EXPECT_FLOAT_EQ(widget.rect.x, -160);
    EXPECT_FLOAT_EQ(widget.rect.y, 25);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(Tweening, WorldMoveEndsAtTheWorldPoint) {
    GameObject& parent = engine.CreateObject("Parent");
    parent.localPosition = {10, 0, 0};
    GameObject& child = parent.AddChild("Child");
    tweens.Move(child, {12, 1, 0}, 1.0);
    step(1.0);
    EXPECT_NEAR(child.position().x, 12, 1e-4);
    EXPECT_NEAR(child.position().y, 1, 1e-4);
    // The target is a point in the world and the parent stands at x = 10, so the child's local x
    // ends at 12 - 10 = 2.
    EXPECT_NEAR(child.localPosition.x, 2, 1e-4);
}

TEST_F(Tweening, CompletionRunsOnceAfterTheFinalValue) {
    int completions = 0;
    float seenAtCompletion = 0;
    // 0.35 s falls between two frames. The move is still running after 0.3 s, and the frame at 0.4
    // s passes its end, where the height must stop at 4 before the callback reads it.
    tweens.MoveLocalY(car, 4, 0.35).setOnComplete([&] {
        ++completions;
        seenAtCompletion = car.localPosition.y;
    });
    step(0.3);
    EXPECT_EQ(completions, 0);
    step(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(seenAtCompletion, 4);
    step(2.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ZeroDurationJumpsAndCompletesOnTheNextFrame) {
    int completions = 0;
    tweens.MoveLocalY(car, 9, 0).setOnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(car.localPosition.y, 0);  // nothing moves before a frame runs
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(car.localPosition.y, 9);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, CompletionMayStartTheNextMove) {
    // A lift arriving at one floor and leaving for the next from its arrival callback.
    std::vector<float> arrivals;
    tweens.MoveLocalY(car, 3, 0.5).setEase(Ease::Linear).setOnComplete([&] {
        arrivals.push_back(car.localPosition.y);
        // Started from inside the callback of a move that is just ending, so the service must cope
        // with a new tween being added while it works through the finished one.
        tweens.MoveLocalY(car, 0, 0.5).setEase(Ease::Linear).setOnComplete([&] { arrivals.push_back(car.localPosition.y); });
    });
    step(0.5);
    step(0.3);
    // From 3 down to 0 in 0.5 s, after 0.3 s: 3 - 3 * 0.6 = 1.2.
    EXPECT_NEAR(car.localPosition.y, 1.2f, 1e-4);  // 0.3 s of the way back: the new move started fresh
    step(0.2);
    EXPECT_EQ(arrivals, (std::vector<float>{3, 0}));
}

TEST_F(Tweening, CancelStopsWithoutCompletion) {
    GameObject& other = engine.CreateObject("Other");
    int completions = 0;
    const TweenId byId = tweens.MoveLocalY(car, 10, 1.0).setOnComplete([&] { ++completions; }).id();
    tweens.MoveLocalX(other, 10, 1.0).setOnComplete([&] { ++completions; });
    tweens.MoveLocalY(other, 10, 1.0).setOnComplete([&] { ++completions; });
    step(0.5);
    const float carAt = car.localPosition.y;
    const Vec3 otherAt = other.localPosition;
    EXPECT_TRUE(tweens.IsRunning(byId));
    EXPECT_TRUE(tweens.IsTweening(other));

    tweens.Cancel(byId);
    // Cancelling by object ends both of its moves, X and Y, while cancelling by id ends just the
    // one.
    tweens.Cancel(other);
    tweens.Cancel(byId);  // twice, or an unknown id, does nothing
    tweens.Cancel(TweenId(999));
    EXPECT_FALSE(tweens.IsRunning(byId));
    EXPECT_FALSE(tweens.IsTweening(other));
    step(1.0);
    // A cancelled move leaves its target where it was, neither back at the start nor at the end.
    EXPECT_FLOAT_EQ(car.localPosition.y, carAt);
    EXPECT_EQ(other.localPosition, otherAt);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, CancellingOneTargetLeavesTheOthersRunning) {
    GameObject& other = engine.CreateObject("Other");
    tweens.MoveLocalY(car, 1, 1.0);
    tweens.MoveLocalY(other, 1, 1.0);
    tweens.Cancel(car);
    step(1.0);
    EXPECT_FLOAT_EQ(car.localPosition.y, 0);
    EXPECT_FLOAT_EQ(other.localPosition.y, 1);
}

TEST_F(Tweening, DestroyedTargetEndsSilently) {
    GameObject& doomed = engine.CreateObject("Doomed");
    GameObject& child = doomed.AddChild("Child");
    int completions = 0;
    tweens.MoveLocalY(doomed, 5, 1.0).setOnComplete([&] { ++completions; });
    // The child is not destroyed directly; it goes with its parent, and its move has to notice
    // that too.
    tweens.MoveLocalY(child, 5, 1.0).setOnComplete([&] { ++completions; });
    step(0.5);
    doomed.Destroy();
    step(1.0);  // a write now would touch freed objects (the sanitizer build sees it)
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(Tweening, TargetsOfAReplacedSceneEndSilently) {
    int completions = 0;
    tweens.MoveLocalY(car, 5, 1.0).setOnComplete([&] { ++completions; });
    SceneRegistry::add("Tween Next", [](Engine&) {});
    // The car belongs to the scene being replaced, so its move ends as if the car had been
    // destroyed.
    engine.scenes().LoadScene("Tween Next");
    step(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(Tweening, GoneOwnersSkipTheirCallbacks) {
    auto& owner = engine.CreateObject("Owner").AddComponent<ui::Widget>();
    int completions = 0, writes = 0;
    // The owner guards only the callback here, while the Value tween below has nothing but its
    // callback. When the owner goes, the car still arrives, but neither lambda may run again.
    tweens.MoveLocalY(car, 5, 1.0).setOnComplete([&] { ++completions; }, owner.lifetime());
    tweens.Value(0, 1, 1.0, [&](float) { ++writes; }, owner.lifetime());
    step(0.5);
    EXPECT_GT(writes, 0);
    owner.gameObject().Destroy();
    engine.Frame(0);  // the owner goes at the end of this frame
    // Taken after the frame in which the owner went, since writes up to that point are allowed.
    const int writesBefore = writes;
    step(1.0);
    EXPECT_FLOAT_EQ(car.localPosition.y, 5);  // the move itself goes on: its object is alive
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore);
}

TEST_F(Tweening, FrameTimeIsScaled) {
    tweens.MoveLocalY(car, 1, 1.0).setEase(Ease::Linear);
    engine.SetTimeScale(0.5);
    // At a time scale of 0.5 one second of stepping moves the tween by half a second, so a linear
    // move to 1 stands at 0.5.
    step(1.0);
    EXPECT_NEAR(car.localPosition.y, 0.5f, 1e-4);
}

}  // namespace
}  // namespace kampus::media
