// The hall's two banner boards in a real window against a real kampus-api: banner "1" is online
// and shows the picture the operator gave it with `kampus-api banner add`; banner "2" is offline and
// its board stays hidden. With KAMPUS_SCREENSHOT_DIR set, the picture is written there as
// banner-online.png (docs/ has it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string writeSolidPng(const TempDir& dir, const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    render::PixelImage picture{160, 100, {}};
    for (int i = 0; i < picture.width * picture.height; ++i) picture.rgba.insert(picture.rgba.end(), {r, g, b, 255});
    const std::string path = (dir / name).string();
    EXPECT_TRUE(render::writePng(path, picture));
    return path;
}

int pixelsLike(const render::PixelImage& frame, bool (*like)(const render::PixelImage::Pixel&)) {
    int n = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2)
            if (like(frame.at(x, y))) ++n;
    return n;
}

TEST(BannerScreenshot, AnOnlineBannerShowsItsPictureAndAnOfflineOneStaysHidden) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    registerNetGameScenes();
    SceneRegistry::add("Dalam Gedung", scenes::BuildDalamGedung);
    TempDir dir;
    const int port = freeServerPort();
    GameApi api({"--password-cost", "minimal", "--servers", writeServersFile(dir, "Dalam Gedung", {port})});
    ASSERT_EQ(api.runCommand({"banner", "add", "--id", "1", "--link", "https://kampus.example/acara", "--orientation",
                              "Landscape", "--picture", writeSolidPng(dir, "magenta.png", 230, 20, 200), "--online"}),
              0);
    ASSERT_EQ(api.runCommand({"banner", "add", "--id", "2", "--picture", writeSolidPng(dir, "green.png", 20, 230, 40),
                              "--offline"}),
              0);
    SceneServer server("Dalam Gedung", port);

    GameClient viewer;
    viewer.asGuest("Tamu");
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto window = render::Window::open(viewer.engine(), options);
    ASSERT_TRUE(window);
    std::vector<Engine*> engines{&server.engine(), &viewer.engine()};
    viewer.enter("Dalam Gedung");
    ASSERT_TRUE(stepUntil(engines, [&] { return viewer.own() && viewer.shownPlayerCount() == "1"; }, kPatience));

    GameObject* online = viewer.engine().Find("Banner1");
    GameObject* offline = viewer.engine().Find("Banner2");
    ASSERT_TRUE(online && offline);
    ASSERT_TRUE(stepUntil(engines, [&] { return online->FindChild("Display")->activeSelf(); }, kPatience))
        << "the online banner shows itself";
    stepFor(engines, 2.0);  // its picture's download
    EXPECT_FALSE(offline->FindChild("Display")->activeSelf());

    // A camera of the picture's own, in the hall, looking at both boards on the east wall (the sun
    // shades part of the wall, so the colours are tested darkened).
    GameObject& eye = viewer.engine().CreateObject("ShotCamera");
    auto& camera = eye.AddComponent<Camera>();
    camera.depth = 100;
    const Vec3 between = (online->position() + offline->position()) * 0.5f;
    const Vec3 facing = online->rotation() * Vec3{0, 0, 1};  // the boards' fronts look into the hall
    eye.localPosition = between + facing * 5.f;
    eye.localRotation = Quat::lookRotation(between - eye.localPosition);
    stepFor(engines, 0.3);
    const render::PixelImage frame = window->captureFrame();
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/banner-online.png", frame));
    }
    EXPECT_GT(pixelsLike(frame, [](const render::PixelImage::Pixel& p) { return p.r > 90 && p.b > 70 && p.g * 3 < p.r; }),
              2000)
        << "the online banner's picture is in view";
    EXPECT_LT(pixelsLike(frame, [](const render::PixelImage::Pixel& p) { return p.g > 90 && p.r * 3 < p.g && p.b * 2 < p.g; }),
              50)
        << "the offline banner's picture is nowhere";
}

}  // namespace
}  // namespace kampus::test
