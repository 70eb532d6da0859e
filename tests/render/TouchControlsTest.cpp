// The touch controls answer the mouse of a desktop window: dragging the joystick pushes it, and
// dragging over the touch area gives look motion to the frame after the drag.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

// Reads the touch area's horizontal axis every frame, as the player's input does.
class LookReader : public Component {
public:
    ui::TouchArea* area = nullptr;
    std::vector<float> seen;

protected:
    void Update() override { seen.push_back(area->Horizontal()); }
};

class TouchControls : public WindowFixture {};

TEST_F(TouchControls, MouseDragPushesTheJoystickAndReleaseRecentresIt) {
    GameObject& root = canvas();
    auto& stick = widget<ui::Joystick>(root, "Joystick", {100, 400, 200, 200, ui::Anchor::TopLeft});
    openWindow();
    frames(2);
    moveMouse(200, 500);
    mouseButton(200, 500, true);
    frames(2);
    EXPECT_TRUE(stick.held());
    EXPECT_FALSE(stick.moving());
    moveMouse(400, 500);  // past the rim, to the right
    frames(2);
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-3);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-3);
    EXPECT_TRUE(stick.moving());
    mouseButton(400, 500, false);
    frames(2);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.Horizontal(), 0);
}

TEST_F(TouchControls, MouseDragOverTheTouchAreaGivesLookMotion) {
    GameObject& root = canvas();
    auto& area = widget<ui::TouchArea>(root, "touch", {640, 0, 640, 720, ui::Anchor::TopLeft});
    area.sensitivity = 1;
    auto& reader = engine.CreateObject("Reader").AddComponent<LookReader>();
    reader.area = &area;
    openWindow();
    frames(2);
    moveMouse(800, 300);
    mouseButton(800, 300, true);
    frames(2);
    reader.seen.clear();
    moveMouse(830, 300);
    frames(3);
    mouseButton(830, 300, false);
    frames(1);
    float total = 0;
    for (float v : reader.seen) total += v;
    EXPECT_NEAR(total, 30, 1e-3);  // the whole drag, each pixel once
}

TEST_F(TouchControls, ButtonsOverTheTouchAreaStillTakeTheirClicks) {
    GameObject& root = canvas();
    auto& area = widget<ui::TouchArea>(root, "touch", {0, 0, 1280, 720, ui::Anchor::TopLeft});
    auto& jump = widget<ui::Button>(root, "Jump", {1000, 500, 120, 80, ui::Anchor::TopLeft});
    int presses = 0;
    jump.onClick.Subscribe([&] { ++presses; });
    openWindow();
    frames(2);
    click(1060, 540);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(area.held());
}

}  // namespace
}  // namespace kampus::render::test
