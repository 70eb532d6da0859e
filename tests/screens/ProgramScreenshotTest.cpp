// The real program under the virtual display: what a new user sees first is the login screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Runs `kampus` with the given arguments and its own configuration folder; its exit code.
int runClient(const test::TempDir& home, std::vector<std::string> args) {
    args.insert(args.begin(), KAMPUS_CLIENT_BINARY);
    return test::runToEnd(args, {"XDG_CONFIG_HOME=" + home.str(), "XDG_STATE_HOME=" + home.str(),
                                 "KAMPUS_API_ROOT=http://127.0.0.1:" + std::to_string(test::freePort()) + "/"});
}

bool dominant(render::PixelImage::Pixel p, char channel) {
    const int r = p.r, g = p.g, b = p.b;
    switch (channel) {
        case 'r': return r > g + 40 && r > b + 40;
        case 'g': return g > r + 30 && g > b + 10;
        default: return b > r + 40 && b > g + 10;
    }
}

// How many rows along the vertical line x have the channel dominant.
int rowsWith(const render::PixelImage& img, int x, int y0, int y1, char channel) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += dominant(img.at(x, y), channel) ? 1 : 0;
    return n;
}

TEST(ProgramScreenshot, AFreshInstallOpensOnTheLoginScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command runs under Xvfb)";
    test::TempDir home;
    const std::string shot = (home / "login.png").string();
    ASSERT_EQ(runClient(home, {"--screenshot", shot, "--quit-after", "1.5"}), 0);
    auto img = render::loadImageFile(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1280);
    EXPECT_EQ(img->height, 720);
    // The start panel stands in the middle with its login, guest and exit buttons (blue, green, red).
    const int x = img->width / 2;
    EXPECT_GT(rowsWith(*img, x, 200, 560, 'b'), 30) << "the login and register buttons";
    EXPECT_GT(rowsWith(*img, x, 200, 560, 'g'), 20) << "the guest button";
    EXPECT_GT(rowsWith(*img, x, 200, 560, 'r'), 20) << "the exit button";
    // Beside the panel the 3D campus backdrop is drawn (not one flat colour).
    int distinct = 0;
    auto prev = img->at(20, 100);
    for (int y = 100; y < 700; y += 5) {
        auto p = img->at(20, y);
        if (std::abs(p.r - prev.r) + std::abs(p.g - prev.g) + std::abs(p.b - prev.b) > 30) ++distinct;
        prev = p;
    }
    EXPECT_GE(distinct, 1) << "sky and ground differ";
}

}  // namespace
}  // namespace kampus
