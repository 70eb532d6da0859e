/*
 * Checks the drawn pointer, the switching of pointer pictures, the logging of clicked points and
 * the following camera, each by building a small scene, running frames and reading back the
 * result. The pointer tests share one camera ten units in front of the plane z = 0, so window
 * positions turn into world points that can be worked out by hand. Input set before a frame is
 * read during it, and a pressed button stays down until it is released. The camera test needs no
 * input and builds its own engine to control the physics steps.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "player/CameraFollowPlayer.h"
#include "player/MouseClickManager.h"
#include "player/MouseCursor.h"
#include "player/Mouse_Change_Control.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class PointerScene : public ::testing::Test {
protected:
    PointerScene() {
        engine.screen().current = {1280, 720};
        // Ten units in front of the plane z = 0, looking at it.
        GameObject& eye = engine.CreateObject("Main Camera");
        eye.localPosition = {0, 0, -10};
        eye.AddComponent<Camera>();
    }
    void frame() { engine.Frame(1.0 / 60); }
    // Leaves the button down. A test that clicks twice must release it and run a frame in between,
    // or the second press is no new press.
    void click(float x, float y) {
        engine.input().setMousePosition(x, y);
        engine.input().pressMouse(0);
        frame();
    }
    // The directory is declared before the engine because members are built in this order and torn
    // down in reverse: testConfig needs it ready, and the engine goes first.
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_F(PointerScene, TheDrawnPointerFollowsThePointerOnThePlaneAndShowsTheHandWhilePressed) {
    GameObject& pointer = engine.CreateObject("Cursor");
    auto& sprite = pointer.AddComponent<MeshRenderer>();
    auto& cursor = pointer.AddComponent<MouseCursor>();
    cursor.normalCursor = "arrow.png";
    cursor.handCursor = "hand.png";
    engine.input().setMousePosition(640, 360);  // the middle of the window
    frame();
    EXPECT_FALSE(engine.screen().cursorVisible) << "the system pointer is hidden";
    EXPECT_NEAR(Vec3::distance(pointer.position(), {0, 0, 0}), 0, 1e-4);
    EXPECT_EQ(sprite.texture, "arrow.png");
    click(1280, 720);  // the top-right corner
    // Half the visible height at distance 10 with a vertical view angle of 60 degrees: 10 *
    // tan(30) is about 5.77. The 1280 by 720 window widens that to about 10.26 in x. Window y
    // grows upwards, so 720 is the top.
    const float halfHeight = 10 * std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(pointer.position().x, halfHeight * 1280 / 720, 1e-3);
    EXPECT_NEAR(pointer.position().y, halfHeight, 1e-3);
    EXPECT_NEAR(pointer.position().z, 0, 1e-4);
    EXPECT_EQ(sprite.texture, "hand.png");
    frame();
    EXPECT_EQ(sprite.texture, "hand.png") << "until the button goes up";
    engine.input().releaseMouse(0);
    frame();
    EXPECT_EQ(sprite.texture, "arrow.png");
}

TEST_F(PointerScene, PointerPicturesKeysPickThemWithTheNormalHotSpotButtonsWithTheOnButtonOne) {
    auto& change = engine.CreateObject("Cursors").AddComponent<Mouse_Change_Control>();
    change.cursor_normal = "normal.png";
    change.normalCursorHotSpot = {1, 2};
    change.cursor_OnButton = "button.png";
    change.onButtonCursorHotSpot = {7, 8};
    const Screen& screen = engine.screen();
    engine.input().press(Key::Alpha2);
    frame();
    EXPECT_EQ(screen.cursorImage, "button.png");
    // Key 2 picks the button picture but keeps the normal hot spot {1, 2}, unlike
    // OnButtonCursorEnter below, which uses {7, 8}.
    EXPECT_EQ(screen.cursorHotSpotX, 1);
    EXPECT_EQ(screen.cursorHotSpotY, 2);
    engine.input().release(Key::Alpha2);
    engine.input().press(Key::Alpha1);
    frame();
    EXPECT_EQ(screen.cursorImage, "normal.png");
    change.OnButtonCursorEnter();
    EXPECT_EQ(screen.cursorImage, "button.png");
    EXPECT_EQ(screen.cursorHotSpotX, 7);
    change.OnButtonCursorExit();
    EXPECT_EQ(screen.cursorImage, "normal.png");
    // Leaving the button brings back the normal picture with the on-button hot spot, so y is 8 and
    // not 2.
    EXPECT_EQ(screen.cursorHotSpotY, 8);
}

TEST_F(PointerScene, AClickLogsThePointUnderThePointerOrMinusOnes) {
    engine.CreateObject("Clicks").AddComponent<MouseClickManager>();
    GameObject& wall = engine.CreateObject("Wall");
    // The box is 2 deep and centred at z = 5, so its near face is at z = 4, where the ray through
    // the middle of the window meets it.
    wall.localPosition = {0, 0, 5};
    wall.AddComponent<BoxCollider>().size = {4, 4, 2};
    frame();
    Log::Capture log;
    click(640, 360);
    EXPECT_TRUE(log.contains("(0.000, 0.000, 4.000)")) << "the wall's near face";
    engine.input().releaseMouse(0);
    frame();
    click(10, 10);  // beside the wall
    EXPECT_TRUE(log.contains("(-1.000, -1.000, -1.000)"));
    // Each logged point holds one opening bracket, so two clicks give two, and the frame with the
    // button released adds none.
    EXPECT_EQ(log.count("("), 2) << "one line per click";
}

TEST(CameraFollow, ClosesTheFractionOfTheWayEachStepAndLooksAtItsTarget) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameObject& target = engine.CreateObject("Player");
    target.localPosition = {10, 0, 0};
    GameObject& look = engine.CreateObject("Look");
    look.localPosition = {10, 0, 5};
    GameObject& cam = engine.CreateObject("Cam");
    auto& follow = cam.AddComponent<CameraFollowPlayer>();
    follow.cameraTarget = &target;
    follow.lookTarget = &look;
    follow.dist = {0, 2, -4};
    follow.sSpeed = 10;
    engine.Frame(0);                             // awake, no physics step yet
    engine.Frame(engine.time().fixedDeltaTime);  // exactly one
    // The fraction covered in one step is speed times step length. With a step of 0.02 s it would
    // be 0.2, taking the camera from the origin to (2, 0.4, -0.8).
    const float t = 10 * float(engine.time().fixedDeltaTime);
    const Vec3 wanted = Vec3{10, 2, -4} * t;
    EXPECT_NEAR(Vec3::distance(cam.position(), wanted), 0, 1e-4);
    // The direction is measured from the camera's new position, so turning before moving would
    // fail here.
    const Vec3 facing = cam.forward(), towards = (look.position() - cam.position()).normalized();
    EXPECT_NEAR(Vec3::distance(facing, towards), 0, 1e-4);
    // Each step leaves 1 - t of the remaining gap, so the distance shrinks geometrically and three
    // seconds bring it under the tolerance.
    engine.Advance(3);
    EXPECT_NEAR(Vec3::distance(cam.position(), {10, 2, -4}), 0, 1e-3) << "settles at the offset";
}

}  // namespace
}  // namespace kampus
