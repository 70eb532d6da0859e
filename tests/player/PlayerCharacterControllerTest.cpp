/*
 * Runs the real player object on a flat floor and checks how held keys and mouse movement become
 * walking, running, turning, jumping, falling and leaving a seat. A test presses keys, advances
 * whole frames and then compares position, controller state and the animator parameters on both
 * bodies. A pressed key stays held until it is released, so the order of presses, frames and
 * releases is part of each scenario. Distances follow from the controller's own move rate and 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/net/NetworkAnimator.h"
#include "tests/player/ControlledPlayer.h"

namespace kampus {
namespace {

using test::ControlledPlayer;

class Walking : public ::testing::Test {
protected:
    // Built anew for each test, and already given time to settle on the floor by its constructor.
    ControlledPlayer p;
    Input& keys() { return p.engine.input(); }
};

TEST_F(Walking, WalksAtTheMoveRateAndDiagonalIsNotFaster) {
    struct Case {
        std::vector<Key> held;
        float metres;  // in one second
    };
    // Read from the controller so that the expected distances follow a retuned rate; the bounds at
    // the end keep that rate plausible.
    const float rate = p.controller->_moveRate;
    const Case cases[] = {
        {{Key::W}, rate},
        {{Key::D}, rate},
        {{Key::W, Key::D}, rate},  // the direction is normalised
        {{Key::S, Key::A}, rate},
    };
    // Without normalising, a diagonal would cover about 1.41 times the distance: at a rate of 4
    // that is 5.66 metres instead of 4, far outside the 0.1 tolerance.
    for (const Case& c : cases) {
        for (Key k : c.held) keys().press(k);
        const float travelled = p.flatTravel([&] { p.frames(60); });
        for (Key k : c.held) keys().release(k);
        // A frame with no keys held separates the cases, so one direction does not run into the
        // next measurement.
        p.frames(1);
        EXPECT_NEAR(travelled, c.metres, 0.1f) << "keys held: " << c.held.size();
    }
    EXPECT_GT(rate, 3.f);
    EXPECT_LT(rate, 5.f) << "walking should feel like walking";
}

TEST_F(Walking, RunningDoublesTheSpeedWidensTheViewAndOnlyWhileMoving) {
    keys().press(Key::LeftShift);
    p.frames(2);
    EXPECT_FLOAT_EQ(p.camera->fieldOfView, 60) << "run held standing still";
    EXPECT_FALSE(p.body(0).GetBool("Run"));
    keys().press(Key::W);
    const float travelled = p.flatTravel([&] { p.frames(60); });
    EXPECT_NEAR(travelled, 2 * p.controller->_moveRate, 0.2f);
    EXPECT_FLOAT_EQ(p.camera->fieldOfView, 70);
    EXPECT_TRUE(p.body(0).GetBool("Run"));
    EXPECT_TRUE(p.body(1).GetBool("Run")) << "both bodies, the worn one and the other";
    EXPECT_TRUE(p.body(1).GetBool("Walk"));
    // W stays down, so this shows running ending by itself, with the view back at 60 after a
    // single frame.
    keys().release(Key::LeftShift);
    p.frames(1);
    EXPECT_FLOAT_EQ(p.camera->fieldOfView, 60);
    EXPECT_FALSE(p.body(0).GetBool("Run"));
    keys().release(Key::W);
    p.frames(1);
    EXPECT_FALSE(p.body(0).GetBool("Walk"));
    EXPECT_FALSE(p.controller->ismoving);
}

TEST_F(Walking, FirstPersonLookTurnsTheBodyThirdPersonLeavesItAndWalksAlongItsFacing) {
    // One frame of one unit of "Mouse X" turns 150 degrees a second for that frame.
    keys().addMouseDelta(1, 0);
    p.frames(1);
    // 150 / 60 is 2.5 degrees for this one frame.
    EXPECT_NEAR(p.root->rotation().yawDegrees(), 150 * test::kFrame, 1e-3);

    p.root->SetRotation(Quat::euler(0, 90, 0));  // facing +x
    p.input->ButtonSwitchCamera();
    ASSERT_EQ(p.input->cameraMode, CameraMode::TPS);
    keys().addMouseDelta(5, 0);
    keys().press(Key::W);
    const Vec3 from = p.root->position();
    p.frames(30);
    EXPECT_NEAR(p.root->rotation().yawDegrees(), 90, 1e-3) << "look input does not turn the body";
    const Vec3 moved = p.root->position() - from;
    // Half a second at a rate above 3 covers more than 1.5 metres.
    EXPECT_GT(moved.x, 1.5f);
    EXPECT_NEAR(moved.z, 0, 1e-3) << "forward is the body's own facing";
}

TEST_F(Walking, LeavingASeatPutsTheBodyAtTheExitAndWalksOnInTheSameFrame) {
    GameObject& exit = p.engine.CreateObject("KursiOut");
    exit.localPosition = {5, 0.02f, 5};
    p.input->_kursiOutPos = &exit;
    p.input->Duduk = true;
    const Vec3 seat = p.root->position();
    p.frames(30);
    EXPECT_EQ(p.root->position(), seat) << "seated: no walking and no falling";
    EXPECT_FALSE(p.capsule->enabled()) << "no collider while seated";
    EXPECT_TRUE(p.body(0).GetBool("Sit"));
    EXPECT_TRUE(p.body(1).GetBool("Sit"));

    // The movement key itself ends the sitting; nothing else in the test clears `Duduk`.
    keys().press(Key::W);
    p.frames(1);
    EXPECT_FALSE(p.input->Duduk);
    EXPECT_FALSE(p.body(0).GetBool("Sit"));
    EXPECT_TRUE(p.capsule->enabled());
    const Vec3 at = p.root->position();
    EXPECT_NEAR(at.x, 5, 1e-3);
    // The body still faces +z, so the single step adds to z only. At a rate of 3 that is 0.05
    // metres, well above the tolerance, so a missing step would show.
    EXPECT_NEAR(at.z, 5 + p.controller->_moveRate * test::kFrame, 1e-3) << "walked from the exit in that frame";
    EXPECT_TRUE(p.body(0).GetBool("Walk"));
}

TEST_F(Walking, JumpsOnlyFromTheGroundAboutAMetreAndFiresJumpOnBothBodies) {
    const float ground = p.root->position().y;
    keys().press(Key::Space);
    float top = ground;
    p.frames(1);
    keys().release(Key::Space);
    for (int i = 0; i < 60; ++i) {
        p.frames(1);
        top = std::max(top, p.root->position().y);
    }
    EXPECT_GT(top - ground, 0.8f);
    EXPECT_LT(top - ground, 1.3f);
    for (int i : {0, 1}) {
        // Triggers stay in the pending list, so a jump fired 60 frames earlier is still counted,
        // and a repeated one would make it 2.
        const auto& fired = p.body(i).pendingTriggers();
        EXPECT_EQ(std::count(fired.begin(), fired.end(), "Jump"), 1) << "body " << i;
    }
    EXPECT_TRUE(p.capsule->isGrounded()) << "landed again";

    // In the air a press does nothing.
    keys().press(Key::Space);
    p.frames(1);
    keys().release(Key::Space);
    p.frames(4);
    const float rising = p.root->position().y;
    keys().press(Key::Space);
    p.frames(1);
    keys().release(Key::Space);
    p.frames(1);
    EXPECT_LT(p.root->position().y, rising + 0.3f) << "a second press in the air gives no second jump";
}

TEST_F(Walking, FallsWithTheScenesGravity) {
    // High enough that the floor is not reached in 30 frames; a landing would disturb the speed
    // being measured.
    p.root->SetPosition({0, 20, 0});
    p.engine.service<Physics>().gravity = {0, -2, 0};
    // Clears whatever vertical speed standing on the floor left, so the sum starts at zero and
    // ends at -2 * 30 / 60 = -1.
    p.controller->_ySpeed = 0;
    p.frames(30);
    // _ySpeed grows by g each second; the move scales it by the walking speed.
    EXPECT_NEAR(p.controller->_ySpeed, -2 * 30 * test::kFrame, 1e-4);
    p.engine.service<Physics>().gravity = {0, 0, 0};
    const float y = p.root->position().y;
    // The speed gathered in the first fall would carry the body on even without gravity.
    p.controller->_ySpeed = 0;
    p.frames(30);
    EXPECT_FLOAT_EQ(p.root->position().y, y) << "no gravity, no fall";
}

TEST_F(Walking, ASwitchedOffControllerAppliesNoInputAndKeepsItsAnimation) {
    keys().press(Key::W);
    // The walk has to reach the animator before the controller goes off, or there would be no last
    // value to keep.
    p.frames(2);
    p.controller->SetBodyMovementEnabled(false);
    EXPECT_FALSE(p.capsule->enabled());
    const Vec3 at = p.root->position();
    p.frames(20);
    EXPECT_EQ(p.root->position(), at);
    EXPECT_TRUE(p.body(0).GetBool("Walk")) << "animation parameters keep their last values";
    p.controller->SetBodyMovementEnabled(true);
    EXPECT_TRUE(p.capsule->enabled());
    // W has been held throughout, so walking resumes without a new press. Ten frames at a rate
    // above 3 give at least 0.5 metres, which clears the 0.3 limit.
    p.frames(10);
    EXPECT_GT(p.root->position().z, at.z + 0.3f);
}

}  // namespace
}  // namespace kampus
