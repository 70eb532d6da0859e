// The main world scene in a real window with three players on its server: the viewer sees the two
// others standing in the square with their name tags over their heads, and the count of three.
// With KAMPUS_SCREENSHOT_DIR set, the picture is written there as world-players.png (docs/ has it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/SceneManager.h"
#include "platform/render/CameraView.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiLayout.h"
#include "platform/render/WorldCanvasLayout.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

TEST(WorldPlayersScreenshot, ThreePlayersWithTheirNameTags) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    registerNetGameScenes();
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);
    TempDir dir;
    const int port = freeServerPort();
    GameApi api({"--password-cost", "minimal", "--servers", writeServersFile(dir, "Buanamain", {port})});
    SceneServer server("Buanamain", port);

    GameClient viewer, left, right;
    const std::vector<std::pair<GameClient*, const char*>> players{
        {&viewer, "Ayu"}, {&left, "Bagus"}, {&right, "Citra"}};
    for (auto& [client, name] : players) client->asGuest(name);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto window = render::Window::open(viewer.engine(), options);
    ASSERT_TRUE(window);

    std::vector<Engine*> engines{&server.engine()};
    for (auto& [client, name] : players) {
        engines.push_back(&client->engine());
        client->enter("Buanamain");
    }
    auto everyoneSeesEveryone = [&] {
        for (auto& [client, name] : players)
            if (client->shownPlayerCount() != "3" || client->players().size() != 3 || !client->own()) return false;
        return true;
    };
    ASSERT_TRUE(stepUntil(engines, everyoneSeesEveryone, kPatience));
    stepFor(engines, 1.0);  // every body has made its move to the spawn point

    // Spread out in front of the viewer's camera, on the floor the viewer stands on.
    const auto view = render::currentCameraView(viewer.engine(), float(kWidth) / kHeight);
    ASSERT_TRUE(view);
    const GameObject& eye = view->camera->gameObject();
    const Vec3 ahead = Vec3{eye.forward().x, 0, eye.forward().z}.normalized();
    const Vec3 side = Vec3{eye.right().x, 0, eye.right().z}.normalized();
    const Vec3 spawn = viewer.own()->gameObject().position();
    left.own()->gameObject().SetPosition(spawn + ahead * 7 - side * 2.5f);
    right.own()->gameObject().SetPosition(spawn + ahead * 4.5f + side * 2.2f);
    ASSERT_TRUE(stepUntil(engines, [&] {
        for (auto* other : {&left, &right}) {
            auto* copy = viewer.playerOf(other->connectionId());
            const Vec3 d = copy->gameObject().position() - other->own()->gameObject().position();
            if (d.x * d.x + d.z * d.z > 0.01f) return false;
        }
        return true;
    }, kPatience));
    stepFor(engines, 0.5);  // observers glide the last step

    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/world-players.png", frame));
    }
    for (auto& [client, name] : players) {
        if (client == &viewer) continue;
        PlayerStat* copy = viewer.playerOf(client->connectionId());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->_textName->text, name) << "the viewer's copy carries the name tag";
        const auto tag = render::projectToScreen(*view, copy->_textName->gameObject().position(), kWidth, kHeight);
        ASSERT_TRUE(tag) << name << "'s tag is in front of the camera";
        EXPECT_GT(tag->x, 0);
        EXPECT_LT(tag->x, kWidth);
        EXPECT_GT(tag->y, 0);
        EXPECT_LT(tag->y, kHeight) << name << "'s tag is on the screen";
        // The name is written across the tag, centred over the player, not squeezed to its edge.
        const auto placed = render::placeWorldCanvas(*view, *copy->_canvas, kWidth, kHeight);
        ASSERT_TRUE(placed);
        const auto text = render::placeBox(copy->_textName->rect, placed->box, placed->scale);
        EXPECT_FLOAT_EQ(text.w, placed->box.w) << name;
        EXPECT_NEAR(text.x + text.w / 2, tag->x, 1) << name;
    }
}

}  // namespace
}  // namespace kampus::test
