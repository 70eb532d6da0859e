// The streaming video screen of "Dalam Gedung" in a real window, playing the project's clip with
// real decoding (and a silent audio output): two pictures a moment apart differ inside the screen.
// With KAMPUS_SCREENSHOT_DIR set they are written there as video-screen-1.png and video-screen-2.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/MeshRenderer.h"
#include "platform/media/MpvVideoSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSources.h"
#include "platform/render/PixelImage.h"
#include "tests/world-screens/WindowedWorld.h"

namespace kampus::test {
namespace {

// Pixels that differ between two pictures inside the box [x0, x1) x [y0, y1).
int differingPixels(const render::PixelImage& a, const render::PixelImage& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++count;
        }
    return count;
}

TEST(VideoScreenScreenshot, TheStreamingScreenShowsMovingPictures) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    WindowedWorld world("Dalam Gedung", {"Ayu"});
    Engine& client = world.viewer().engine();
    client.service<VideoSources>().make = [] {
        return std::make_unique<MpvVideoSource>(MpvVideoSource::Options{"null", 640});
    };
    ASSERT_TRUE(world.open());
    Engine& server = world.server.engine();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            server.Frame(1.0 / 30);
            server.WaitForIo(1);
            world.window->frame(1.0 / 30);
            client.WaitForIo(2);
        }
    };
    frames(30);

    GameObject* screen = client.Find("LayarOnline");
    ASSERT_NE(screen, nullptr);
    auto* player = screen->GetComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    // A camera of our own 3.4 m in front of the screen (it faces into the hall, -x), in front of
    // the player's.
    const Vec3 middle = screen->position();
    GameObject& eye = client.CreateObject("VideoCamera");
    eye.localPosition = middle + Vec3{-3.4f, 0, 0};
    eye.localRotation = Quat::lookRotation(middle - eye.localPosition);
    eye.AddComponent<Camera>().depth = 100;

    for (int i = 0; i < 3000 && player->framesShown() < 3; ++i) frames(1);
    ASSERT_GE(player->framesShown(), 3) << player->error();
    frames(2);
    // The screen fills the middle of the view; the wall under it is the same in every picture.
    const int x0 = 440, y0 = 260, x1 = 840, y1 = 460;
    const render::PixelImage first = world.window->captureFrame();
    render::PixelImage second = first;
    for (int i = 0; i < 300 && differingPixels(first, second, x0, y0, x1, y1) < 2000; ++i) {
        frames(3);
        second = world.window->captureFrame();
    }
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/video-screen-1.png", first));
        EXPECT_TRUE(render::writePng(std::string(shots) + "/video-screen-2.png", second));
    }
    EXPECT_GE(differingPixels(first, second, x0, y0, x1, y1), 2000) << "the pictures on the screen moved";
    EXPECT_LT(differingPixels(first, second, 300, 560, 980, 610), 50) << "the wall under it stayed";
}

}  // namespace
}  // namespace kampus::test
