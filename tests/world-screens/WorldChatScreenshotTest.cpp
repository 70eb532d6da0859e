// The chat panel in a real window: opened by the viewer, it lists the lines of two players, each
// sender in bold, a typed tag shown as typed. With KAMPUS_SCREENSHOT_DIR set, the picture is written
// there as world-chat.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "player/ChatSystem.h"
#include "tests/world-screens/WindowedWorld.h"

namespace kampus::test {
namespace {

TEST(WorldChatScreenshot, TheOpenPanelListsTheLines) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    WindowedWorld world("Loby", {"Ayu", "Bagus"});
    ASSERT_TRUE(world.open());
    GameClient &viewer = world.viewer(), &other = world.guest(1);
    SceneServer& server = world.server;
    const auto& engines = world.engines;
    auto& window = world.window;
    ASSERT_TRUE(stepUntil(engines, [&] {
        PlayerStat* a = server.playerOf(viewer.connectionId());
        PlayerStat* b = server.playerOf(other.connectionId());
        return a && b && !a->_playerName.value().empty() && !b->_playerName.value().empty();
    }, kPatience));

    ChatSystem& seen = *viewer.engine().FindObjectOfType<ChatSystem>(true);
    ChatSystem& sent = *other.engine().FindObjectOfType<ChatSystem>(true);
    seen.SwitchChat();
    for (const char* line : {"Selamat pagi!", "Kelas dimulai jam 9", "<b>bukan tebal</b>"}) {
        sent._textChat->text = line;
        sent.sendMsg();
    }
    ASSERT_TRUE(stepUntil(engines, [&] { return seen._chatQuee.size() == 3; }, kPatience));
    stepFor(engines, 0.5);
    EXPECT_TRUE(seen.chatPanel->activeInHierarchy());
    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, 1280);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/world-chat.png", frame));
    }

    // Each line is drawn below the one before it, all inside the panel.
    auto boxOf = [&](const Component* widget) -> std::optional<render::ScreenBox> {
        for (const auto& d : window->ui().drawn())
            if (d.widget == widget) return d.box;
        return std::nullopt;
    };
    const auto panel = boxOf(seen.chatPanel->GetComponent<ui::Panel>());
    ASSERT_TRUE(panel);
    float lastBottom = panel->y;
    for (GameObject* line : seen._chatQuee) {
        const auto box = boxOf(line->GetComponent<ConversationManager>()->_msg);
        ASSERT_TRUE(box) << "every line is drawn";
        EXPECT_GE(box->y, lastBottom - 0.5f) << "lines do not overlap";
        EXPECT_GE(box->x, panel->x);
        EXPECT_LE(box->y + box->h, panel->y + panel->h);
        lastBottom = box->y + box->h;
    }
}

}  // namespace
}  // namespace kampus::test
