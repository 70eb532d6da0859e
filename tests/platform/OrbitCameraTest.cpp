/*
 * Checks a camera that circles a followed object at a fixed distance. The fixture places a player
 * and a rig; tests set angles directly, through Orbit or through mouse input, then run a frame,
 * and that frame is what moves the camera. The focus is the player's position plus the offset, so
 * expected positions are worked out from that point.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/OrbitCamera.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// The tolerance leaves room for the expected values, which are rounded to four decimals.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
}

class Orbiting : public ::testing::Test {
protected:
    Orbiting() {
        player.localPosition = {10, 0, 5};
        rig.distance = 4;
        rig.targetOffset = {0, 1.5f, 0};
        rig.SetFollowTarget(&player);
        engine.Frame(0);
    }
    Vec3 focus() const { return player.position() + rig.targetOffset; }

    // The order of these members matters: the engine needs the directory, and the references need
    // the engine. Destruction runs backwards, so the engine is gone before its directory.
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameObject& player = engine.CreateObject("Player");
    GameObject& camera = engine.CreateObject("TpsCam");
    OrbitCamera& rig = camera.AddComponent<OrbitCamera>();
};

TEST_F(Orbiting, SitsAtDistanceForYawAndPitchAndLooksAtTheTarget) {
    struct Case {
        float yaw, pitch;
        Vec3 position;
    };
    // Focus (10, 1.5, 5), distance 4; sin 30 = 0.5, cos 30 = 0.866.
    const Case cases[] = {
        {0, 0, {10, 1.5f, 1}},          // behind, looking along +z
        {90, 0, {6, 1.5f, 5}},          // turned right: looking along +x
        {180, 0, {10, 1.5f, 9}},
        {-90, 0, {14, 1.5f, 5}},
        {0, 30, {10, 3.5f, 1.5359f}},   // raised, looking down
        {0, -30, {10, -0.5f, 1.5359f}}, // lowered, looking up
        {90, 30, {6.5359f, 3.5f, 5}},
    };
    // Pitch shortens the horizontal reach and adds height. For yaw 90 and pitch 30 the reach is 4
    // * 0.866 = 3.4641, so x is 10 - 3.4641 = 6.5359, y is 1.5 + 4 * 0.5 = 3.5 and z stays 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        rig.yaw = c.yaw;
        rig.pitch = c.pitch;
        engine.Frame(1.0 / 60);
        expectNear(camera.position(), c.position);
        EXPECT_NEAR(Vec3::distance(camera.position(), focus()), 4, 1e-3);
        expectNear(camera.forward(), (focus() - camera.position()).normalized());
    }
}

TEST_F(Orbiting, InputDeltasTurnAndTiltWithinThePitchLimits) {
    rig.sensitivity = 2;
    rig.pitch = 10;
    rig.minPitch = -20;
    rig.maxPitch = 60;
    // Each delta is multiplied by the sensitivity, so 5 * 2 turns the yaw from 0 to 10.
    rig.Orbit(5, 0);  // right
    EXPECT_FLOAT_EQ(rig.yaw, 10);
    rig.Orbit(0, 5);  // up: camera goes down
    EXPECT_FLOAT_EQ(rig.pitch, 0);
    // Pitch would go to 0 - 100 * 2 = -200 and is held at -20; the opposite push then reaches -20
    // + 200 = 180 and is held at 60.
    rig.Orbit(0, 100);
    EXPECT_FLOAT_EQ(rig.pitch, -20);
    rig.Orbit(0, -100);
    EXPECT_FLOAT_EQ(rig.pitch, 60);
    // 10 - 400 * 2 = -790: yaw is neither limited nor wrapped into one turn.
    rig.Orbit(-400, 0);  // yaw is free
    EXPECT_FLOAT_EQ(rig.yaw, -790);

    rig.pitch = 200;  // set directly: held to the limit on the next frame
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.pitch, 60);
}

TEST_F(Orbiting, ReadsTheMouseAxesWhileThePointerIsCapturedUnlessTurnedOff) {
    rig.sensitivity = 3;
    engine.screen().cursorLock = CursorLockMode::Locked;
    engine.input().addMouseDelta(1, 0);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.yaw, 3);
    engine.Frame(1.0 / 60);  // the delta belonged to one frame only
    EXPECT_FLOAT_EQ(rig.yaw, 3);

    // A free pointer is on its way to a button.
    engine.screen().cursorLock = CursorLockMode::None;
    engine.input().addMouseDelta(1, 0);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.yaw, 3);

    engine.screen().cursorLock = CursorLockMode::Locked;
    // The pointer is captured again here, so only this switch can keep the yaw at 3.
    rig.readMouseAxes = false;
    engine.input().addMouseDelta(1, 0);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.yaw, 3);
}

TEST_F(Orbiting, FollowsAMovingTargetAndStaysPutWhenItIsGone) {
    rig.yaw = 0;
    rig.pitch = 0;
    player.localPosition = {0, 0, 0};
    engine.Frame(1.0 / 60);
    expectNear(camera.position(), {0, 1.5f, -4});
    player.localPosition = {3, 0, 0};
    engine.Frame(1.0 / 60);
    expectNear(camera.position(), {3, 1.5f, -4});

    player.Destroy();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(rig.followTarget(), nullptr);
    // With a target still at (3, 0, 0), yaw 90 would move the camera to (-1, 1.5, 0), so an
    // unchanged position proves that it no longer orbits.
    rig.yaw = 90;
    engine.Frame(1.0 / 60);  // no target to circle: the camera keeps its place
    expectNear(camera.position(), {3, 1.5f, -4});

    rig.SetFollowTarget(nullptr);
    engine.Frame(1.0 / 60);
    expectNear(camera.position(), {3, 1.5f, -4});
}

}  // namespace
}  // namespace kampus
