// The inside of the building in a real window, seen by a connected player: the lift's car with its
// doors open at the ground floor, then a row of seats. With KAMPUS_SCREENSHOT_DIR set, the pictures
// are written there as lift.png and seat.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "tests/world-screens/WindowedWorld.h"
#include "player/UIClickable3D.h"
#include "world/LiftButton.h"
#include "world/LiftButtonLight.h"
#include "world/LiftManager.h"
#include "world/PintuLift.h"
#include "world/SlidingDoor.h"

namespace kampus::test {
namespace {

// How many pixels of the picture differ from `than` (the sky's clear colour, say).
int pixelsUnlike(const render::PixelImage& frame, RGBA than) {
    int n = 0;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4) {
            const auto p = frame.at(x, y);
            if (std::abs(p.r - int(than.r * 255)) + std::abs(p.g - int(than.g * 255)) + std::abs(p.b - int(than.b * 255)) > 30)
                ++n;
        }
    return n;
}

TEST(LiftSeatScreenshot, TheLiftStandsOpenAndTheSeatsInRows) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    WindowedWorld world("Dalam Gedung", {"Ayu"});
    ASSERT_TRUE(world.open());
    GameClient& viewer = world.viewer();
    const auto& engines = world.engines;
    auto& window = world.window;
    auto* lift = viewer.engine().FindObjectOfType<LiftManager>(true);
    ASSERT_NE(lift, nullptr);
    auto* ground = lift->PintuLifts.front()->gameObject().GetComponent<SlidingDoor>();
    ASSERT_TRUE(stepUntil(engines, [&] { return ground->openness() >= 1; }, kPatience));
    // Floor 3 chosen (the car waits for a go): its lamp lights.
    LiftButtonLight* lamp = nullptr;
    for (auto* light : viewer.engine().FindObjectsOfType<LiftButtonLight>(true))
        if (light->button->floorTarget == 2) lamp = light;
    ASSERT_NE(lamp, nullptr);
    lamp->gameObject().GetComponent<UIClickable3D>()->Interact();
    ASSERT_TRUE(stepUntil(engines, [&] { return lamp->lit(); }, kPatience));

    // A camera of the picture's own, in front of what it shows.
    GameObject& eye = viewer.engine().CreateObject("ShotCamera");
    auto& camera = eye.AddComponent<Camera>();
    camera.depth = 100;
    auto shoot = [&](Vec3 from, Vec3 at, const char* file) {
        eye.localPosition = from;
        eye.localRotation = Quat::lookRotation(at - from);
        stepFor(engines, 0.2);
        const render::PixelImage frame = window->captureFrame();
        EXPECT_EQ(frame.width, 1280);
        EXPECT_GT(pixelsUnlike(frame, camera.clearColor), frame.width * frame.height / 16 / 2) << file;
        if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
            EXPECT_TRUE(render::writePng(std::string(shots) + "/" + file, frame));
        }
    };
    const Vec3 door = lift->PintuLifts.front()->gameObject().position();
    shoot(door + Vec3{-2.5f, 1.8f, 5.5f}, door + Vec3{0, 1.1f, -1.2f}, "lift.png");
    shoot({-20, 9.6f, 11}, {-20, 8.3f, 7}, "seat.png");
}

}  // namespace
}  // namespace kampus::test
