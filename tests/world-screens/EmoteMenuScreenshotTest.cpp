// The radial emote menu in a real window: opened, its three buttons stand on a ring around the
// switch, apart from each other and from the rest of the world's interface, as does the
// stuck-recovery button. With KAMPUS_SCREENSHOT_DIR set, the picture is written there as emote-menu.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/GameManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "player/ButtonEmote.h"
#include "player/PlayerInput.h"
#include "player/RadialMenuUI.h"
#include "tests/world-screens/WindowedWorld.h"

namespace kampus::test {
namespace {

bool overlap(const render::ScreenBox& a, const render::ScreenBox& b) {
    const render::ScreenBox i = a.intersect(b);
    return i.w > 1 && i.h > 1;
}

bool inside(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

TEST(EmoteMenuScreenshot, TheOpenRingStandsClearOfTheInterface) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    WindowedWorld world("Loby", {"Ayu", "Bagus"});
    ASSERT_TRUE(world.open());
    GameClient &viewer = world.viewer(), &other = world.guest(1);
    const auto& engines = world.engines;
    auto& window = world.window;
    ASSERT_TRUE(viewer.own() && other.own());
    stepFor(engines, 2.0);  // both stand on the spawn point
    // The other player stands a few steps ahead of the viewer's camera and waves.
    const GameObject& eye = viewer.own()->gameObject().FindChild("CameraRig")->child(0);
    const Vec3 ahead = Vec3{eye.forward().x, 0, eye.forward().z}.normalized();
    other.own()->gameObject().SetPosition(viewer.own()->gameObject().position() + ahead * 5 + Vec3{-2, 0, 0});
    other.own()->gameObject().SetRotation(Quat::lookRotation(-ahead));
    GameManager::_instace.of(other.engine())->ButtonEmote->PlayWave();

    // In third person the viewer sees the own avatar too.
    viewer.engine().MakeCurrent();
    viewer.own()->gameObject().GetComponent<PlayerInput>()->ButtonSwitchCamera();
    auto* radial = viewer.engine().FindObjectOfType<RadialMenuUI>();
    ASSERT_NE(radial, nullptr);
    viewer.engine().input().press(Key::L);
    stepFor({&viewer.engine()}, 1.0 / 30);
    viewer.engine().input().release(Key::L);
    stepFor(engines, 1.0);
    ASSERT_TRUE(radial->ON);

    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, 1280);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/emote-menu.png", frame));
    }

    GameObject* hud = viewer.engine().Find("GameUI");
    ASSERT_NE(hud, nullptr);
    GameObject* menu = hud->FindChild("EmoteMenu");
    GameObject* stuck = hud->FindChild("StuckButton");
    ASSERT_TRUE(menu && stuck);
    std::vector<std::pair<const GameObject*, render::ScreenBox>> mine, others;
    for (const auto& d : window->ui().drawn()) {
        const GameObject& o = d.widget->gameObject();
        if (!inside(o, *hud) || o.GetComponent<ui::Canvas>()) continue;
        if (inside(o, *menu) || inside(o, *stuck)) {
            if (o.GetComponent<ui::Button>()) mine.push_back({&o, d.box});
        } else if (o.parent() == hud) {
            others.push_back({&o, d.box});
        }
    }
    ASSERT_EQ(mine.size(), 5u) << "the switch, three emotes and the stuck button are drawn";
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto& [o, box] = mine[i];
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 1280 && box.y + box.h <= 720) << o->name;
        for (std::size_t j = i + 1; j < mine.size(); ++j)
            EXPECT_FALSE(overlap(box, mine[j].second)) << o->name << " and " << mine[j].first->name;
        for (const auto& [p, pbox] : others) EXPECT_FALSE(overlap(box, pbox)) << o->name << " covers " << p->name;
    }
}

}  // namespace
}  // namespace kampus::test
