// Each walkable world scene in a real window, connected to its server, seen from the scene's
// overview camera: sunlit and shadowed under a sky. With KAMPUS_SCREENSHOT_DIR
// set, the pictures are written there as buanamain.png, loby.png and tamblinstudio.png (docs/ has them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class WorldScenesScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(WorldScenesScreenshot, IsSunlitUnderASky) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    const std::string scene = GetParam();
    registerNetGameScenes();
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);
    TempDir dir;
    const int port = freeServerPort();
    GameApi api({"--password-cost", "minimal", "--servers", writeServersFile(dir, scene, {port})});
    SceneServer server(scene, port);
    GameClient viewer;
    viewer.asGuest("Ayu");
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto window = render::Window::open(viewer.engine(), options);
    ASSERT_TRUE(window);
    const std::vector<Engine*> engines{&server.engine(), &viewer.engine()};
    viewer.enter(scene);
    ASSERT_TRUE(stepUntil(engines, [&] { return viewer.own() && viewer.shownPlayerCount() == "1"; }, kPatience));
    stepFor(engines, 1.0);  // the body has made its move to the spawn point
    // The overview camera of the scene, in front of the player's own.
    GameObject* overview = viewer.engine().Find("Main Camera");
    ASSERT_TRUE(overview);
    overview->GetComponent<Camera>()->depth = 100;
    stepFor(engines, 0.2);

    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        std::string file = scene;
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(render::writePng(std::string(shots) + "/" + file + ".png", frame));
    }
    EXPECT_TRUE(window->drawsShadows());
    // Between the interface's top bars the sky shows, deeper blue overhead than lower down.
    const auto overhead = frame.at(900, 2), lower = frame.at(900, 80);
    EXPECT_LT(overhead.r + 3, lower.r) << "a sky gradient, not a flat clear colour";
    EXPECT_GT(overhead.b, overhead.r);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WorldScenesScreenshot, ::testing::Values("Buanamain", "Loby", "TamblinStudio"));

}  // namespace
}  // namespace kampus::test
