// The hall's pictures the way a player meets them, in a real window: looking at a framed photograph
// shows its title and photographer; a click opens it large with its credits, and the zoom slider,
// dragged with the mouse, enlarges it. The gallery opens on a click and pages with "Berikutnya".
// With KAMPUS_SCREENSHOT_DIR set, the opened photograph is written there as
// photo-frame-detail.png and the paged gallery as gallery-paged.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/UiLayout.h"
#include "tests/world-screens/WindowedWorld.h"
#include "world/FrameDetailManager.h"
#include "world/GaleryHelper.h"
#include "world/PhotoFrameObject.h"

namespace kampus::test {
namespace {

class PictureFramesScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
        ASSERT_TRUE(world.open());
        stepFor(world.engines, 2.0);  // the spawn transfer is over
        ASSERT_TRUE(world.viewer().own());
    }

    // Stands the viewer 1.6 m in front of `target` (which faces along `facing`), eyes on it.
    void standBefore(const GameObject& target, Vec3 facing) {
        const Vec3 at = target.position();
        GameObject& body = world.viewer().own()->gameObject();
        body.SetPosition({at.x + facing.x * 1.6f, at.y - 1.85f, at.z + facing.z * 1.6f});
        body.SetRotation(Quat::lookRotation(facing * -1.f));
        // The eyes stand about 0.3 m under the picture's centre: tilt the view up to it.
        GameObject& rig = *body.FindChild("CameraRig");
        rig.localRotation = Quat::euler(-std::atan2(0.3f, 1.6f) * 180 / 3.14159265f, 0, 0);
    }

    // The viewer's frames go through its window, so real window events reach it.
    void frames(double seconds) {
        Engine& server = world.server.engine();
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            server.Frame(1.0 / 30);
            server.WaitForIo(1);
            world.window->frame(1.0 / 30);
            world.viewer().engine().WaitForIo(1);
        }
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void moveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(world.window->sdlWindow());
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void mouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(world.window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void click(int x, int y) {
        moveMouse(x, y);
        frames(1.0 / 30);
        mouseButton(x, y, true);
        frames(1.0 / 30);
        mouseButton(x, y, false);
        frames(0.2);
    }
    // Where the widget was drawn in the last frame.
    std::optional<render::ScreenBox> boxOf(const Component& widget) {
        for (const auto& d : world.window->ui().drawn())
            if (d.widget == &widget) return d.box;
        return std::nullopt;
    }
    void shoot(const std::string& file) {
        if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
            EXPECT_TRUE(render::writePng(std::string(shots) + "/" + file, world.window->captureFrame()));
        }
    }

    WindowedWorld world{"Dalam Gedung", {"Ayu"}};
};

TEST_F(PictureFramesScreenshot, APhotographOpensLargeWithItsCreditsAndZooms) {
    Engine& client = world.viewer().engine();
    GameObject* photo = client.Find("Foto2");
    ASSERT_NE(photo, nullptr);
    standBefore(*photo, {0, 0, 1});
    frames(0.5);
    GameManager* game = GameManager::_instace.of(client);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->_toolTipText, nullptr);
    EXPECT_EQ(game->_toolTipText->text, "Senja di Gedung Rektorat<br>Sari Wulandari");

    click(640, 360);
    auto* panel = client.FindObjectOfType<FrameDetailManager>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isOpen) << "the click on the photograph opened it";
    EXPECT_TRUE(panel->creditsLayout->activeSelf());
    EXPECT_EQ(panel->desc->text, "Foto By : Sari Wulandari<br>Langit sore di atas gedung rektorat.");

    // Drag the zoom slider's handle from its place to the right.
    frames(0.1);
    const auto slider = boxOf(*panel->selectedSlider);
    ASSERT_TRUE(slider);
    const int y = int(slider->y + slider->h / 2);
    const float span = panel->selectedSlider->maxValue - panel->selectedSlider->minValue;
    const int from = int(slider->x + slider->w * (1 - panel->selectedSlider->minValue) / span);
    const int to = int(slider->x + slider->w * (1.6f - panel->selectedSlider->minValue) / span);
    moveMouse(from, y);
    frames(1.0 / 30);
    mouseButton(from, y, true);
    frames(1.0 / 30);
    for (int x = from; x <= to; x += 20) {
        moveMouse(x, y);
        frames(1.0 / 30);
    }
    mouseButton(to, y, false);
    frames(0.3);
    const float v = panel->selectedSlider->value;
    EXPECT_GT(v, 1.3f) << "the drag moved the zoom";
    EXPECT_FLOAT_EQ(panel->selectedImage->gameObject().localScale.x, v);
    moveMouse(1270, 710);  // the pointer off the picture
    frames(0.2);
    shoot("photo-frame-detail.png");
}

TEST_F(PictureFramesScreenshot, TheGalleryPagesWithNext) {
    Engine& client = world.viewer().engine();
    GameObject* board = client.Find("Galery");
    ASSERT_NE(board, nullptr);
    standBefore(*board, {1, 0, 0});
    frames(0.5);
    click(640, 360);
    auto* galery = board->GetComponent<GaleryHelper>();
    ASSERT_NE(galery, nullptr);
    ASSERT_TRUE(galery->window->activeSelf()) << "the click on the board opened the gallery";
    frames(0.1);
    GameObject* next = galery->window->FindChild("NextButton");
    ASSERT_NE(next, nullptr);
    const auto box = boxOf(*next->GetComponent<ui::Button>());
    ASSERT_TRUE(box);
    click(int(box->x + box->w / 2), int(box->y + box->h / 2));
    EXPECT_EQ(galery->index, 1);
    EXPECT_EQ(galery->text_index->text, "Galery 2/5");
    shoot("gallery-paged.png");
}

}  // namespace
}  // namespace kampus::test
