// The on-screen joystick and touch area turn pointer presses and drags into input values.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class TouchWidgets : public ::testing::Test {
protected:
    TouchWidgets() {
        stick.rect = {0, 0, 200, 200, ui::Anchor::BottomLeft};  // centre (100, 100), reach 100
        area.rect = {0, 0, 640, 720, ui::Anchor::TopRight};
        engine.Frame(0);
    }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    ui::Joystick& stick = engine.CreateObject("Joystick").AddComponent<ui::Joystick>();
    ui::TouchArea& area = engine.CreateObject("Touch").AddComponent<ui::TouchArea>();
};

TEST_F(TouchWidgets, JoystickDirectionIsClampedToTheUnitCircle) {
    struct Case {
        float x, y;  // pointer, from the box's top-left
        float h, v;
    };
    const float d = 1 / std::sqrt(2.f);
    const Case cases[] = {
        {100, 100, 0, 0},       // centre
        {150, 100, 0.5f, 0},    // halfway right
        {100, 50, 0, 0.5f},     // halfway up (screen y grows down)
        {100, 200, 0, -1},      // at the rim, down
        {400, 100, 1, 0},       // far outside: held at the rim
        {200, 0, d, d},         // the box's corner is outside the circle
        {-100, 300, -d, -d},
        {105, 100, 0, 0},       // inside the dead zone (0.05 of the reach)
        {111, 100, 0.11f, 0},   // just past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        stick.PointerDown(c.x, c.y);
        EXPECT_NEAR(stick.Horizontal(), c.h, 1e-5);
        EXPECT_NEAR(stick.Vertical(), c.v, 1e-5);
        EXPECT_LE(std::hypot(stick.Horizontal(), stick.Vertical()), 1.f + 1e-6f);
        EXPECT_EQ(stick.moving(), c.h != 0 || c.v != 0);
        EXPECT_NEAR(engine.input().GetAxis("Horizontal"), c.h, 1e-5);
        EXPECT_NEAR(engine.input().GetAxis("Vertical"), c.v, 1e-5);
        stick.PointerUp();
    }
}

TEST_F(TouchWidgets, JoystickRecentresOnReleaseAndWhenHidden) {
    stick.PointerDown(100, 100);
    stick.PointerMove(190, 100);
    EXPECT_NEAR(stick.Horizontal(), 0.9f, 1e-5);
    stick.PointerUp();
    EXPECT_FALSE(stick.moving());
    EXPECT_EQ(stick.Horizontal(), 0);
    stick.PointerMove(0, 100);  // moves without a press do nothing
    EXPECT_EQ(stick.Horizontal(), 0);

    stick.PointerDown(100, 0);
    EXPECT_TRUE(stick.moving());
    stick.gameObject().SetActive(false);  // the touch controls hidden mid-push
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.Vertical(), 0);
    EXPECT_EQ(engine.input().GetAxis("Vertical"), 0);

    stick.gameObject().SetActive(true);
    stick.interactable = false;
    stick.PointerDown(200, 100);
    EXPECT_FALSE(stick.moving());
}

TEST_F(TouchWidgets, TouchAreaGivesThePreviousFramesDragOnce) {
    area.sensitivity = 0.5f;
    area.PointerDown(300, 300);
    area.PointerMove(310, 300);
    area.PointerMove(320, 280);  // two moves in one frame add up
    EXPECT_EQ(area.Horizontal(), 0);  // not before the next frame
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(area.Horizontal(), 10);
    EXPECT_FLOAT_EQ(area.Vertical(), 10);  // dragged up
    EXPECT_FLOAT_EQ(area.Horizontal(), 10);  // reading twice in a frame reads the same
    area.PointerMove(300, 280);  // gathered for the next frame
    EXPECT_FLOAT_EQ(area.Horizontal(), 10);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(area.Horizontal(), -10);
    EXPECT_FLOAT_EQ(area.Vertical(), 0);
    engine.Frame(1.0 / 60);  // a held, still finger looks nowhere
    EXPECT_EQ(area.Horizontal(), 0);

    area.PointerMove(400, 400);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);  // unread for a frame: dropped, not saved up
    EXPECT_EQ(area.Horizontal(), 0);

    area.PointerUp();
    area.PointerMove(500, 500);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(area.Horizontal(), 0);
    area.PointerDown(0, 0);  // a new press starts from where it lands, with no jump
    engine.Frame(1.0 / 60);
    EXPECT_EQ(area.Horizontal(), 0);
}

}  // namespace
}  // namespace kampus
