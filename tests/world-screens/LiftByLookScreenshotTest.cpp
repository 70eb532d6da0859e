// Using the lift the way a player does, in a real window: standing at the top floor's call panel
// and looking at it shows its tooltip; a click of the mouse (a real window event) calls the car,
// which comes up. With KAMPUS_SCREENSHOT_DIR set, the moment before the click is written there as
// lift-call.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "core/GameManager.h"
#include "platform/render/PixelImage.h"
#include "tests/world-screens/WindowedWorld.h"
#include "world/LiftCaller.h"
#include "world/LiftManager.h"

namespace kampus::test {
namespace {

TEST(LiftByLookScreenshot, LookingAtTheCallPanelShowsItsTooltipAndAClickBringsTheCar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    WindowedWorld world("Dalam Gedung", {"Ayu"});
    ASSERT_TRUE(world.open());
    GameClient& viewer = world.viewer();
    Engine& server = world.server.engine();
    stepFor(world.engines, 2.0);  // the spawn transfer is over
    ASSERT_TRUE(viewer.own());

    LiftCaller* panel = nullptr;
    for (auto* c : viewer.engine().FindObjectsOfType<LiftCaller>(true))
        if (c->floor == 2) panel = c;
    ASSERT_NE(panel, nullptr);
    // On the top landing, 1.6 m in front of the panel (it faces +z), turned to it, the view
    // tilted down to the panel's height.
    const Vec3 at = panel->gameObject().position();
    GameObject& body = viewer.own()->gameObject();
    body.SetPosition({at.x, at.y - 1.2f + 0.05f, at.z + 1.6f});
    body.SetRotation(Quat::lookRotation({0, 0, -1}));
    GameObject& rig = *body.FindChild("CameraRig");
    const float down = std::atan2(0.4f, 1.6f) * 180 / 3.14159265f;
    rig.localRotation = Quat::euler(down, 0, 0);

    // The viewer's frames go through its window, so real window events reach it.
    auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            server.Frame(1.0 / 30);
            server.WaitForIo(1);
            world.window->frame(1.0 / 30);
            viewer.engine().WaitForIo(1);
        }
    };
    frames(0.5);
    GameManager* game = GameManager::_instace.of(viewer.engine());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->_toolTipText, nullptr);
    EXPECT_EQ(game->_toolTipText->text, "Panggil lift ke lantai 3") << "looking at the panel shows what it does";
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/lift-call.png", world.window->captureFrame()));
    }

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(world.window->sdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = 640;
    e.button.y = 360;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    frames(1.0 / 30);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);

    auto* lift = viewer.engine().FindObjectOfType<LiftManager>(true);
    ASSERT_NE(lift, nullptr);
    for (double t = 0; t < kPatience && lift->curentLevel.value() != 2; t += 0.5) frames(0.5);
    EXPECT_EQ(lift->curentLevel.value(), 2) << "the car came up to the floor that called it";
}

}  // namespace
}  // namespace kampus::test
