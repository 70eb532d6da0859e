// Where a player's name tag lands on the screen: centred over the head, standing above it (never
// covering the face or drifting beside the body), and readable at a distance. No display needed:
// this is the placement the renderer draws the tag at.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraView.h"
#include "platform/render/WorldCanvasLayout.h"
#include "platform/ui/Text.h"
#include "player/PlayerPrefab.h"
#include "scenes/WorldBuild.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kTallestHead = 1.8f * 1.15f;  // the kit's tallest body

struct View {
    const char* what;
    Vec3 camera, target;
};

TEST(NameTagLayout, CentredAboveTheHeadAndReadableFromAnyDistance) {
    const View views[] = {
        {"face to face at 2 m", {0, 1.7f, 2}, {0, 1.7f, 0}},
        {"behind at 5 m", {0, 2.5f, -5}, {0, 1.5f, 0}},
        {"10 m away", {0, 1.7f, 10}, {0, 1.7f, 0}},
        {"10 m away, player at the screen's edge", {0, 1.7f, 10}, {4, 1.7f, 0}},
        {"from the side and above at 8 m", {6, 4, 5}, {0, 1, 0}},
        {"25 m away", {0, 3, 25}, {0, 1.5f, 0}},
    };
    for (const View& v : views) {
        test::TempDir dir;
        Engine engine{test::testConfig(dir)};
        GameObject& player = PlayerPrefab(engine, PlayerBodies::Bare);
        scenes::MakeCamera(engine, v.camera, v.target);
        engine.Frame(0);
        const auto view = render::currentCameraView(engine, kWidth / kHeight);
        ASSERT_TRUE(view) << v.what;
        const auto* canvas = player.FindDescendant("NameTag")->GetComponent<ui::Canvas>();
        const auto* text = player.FindDescendant("NameTag")->FindDescendant("Name")->GetComponent<ui::Text>();
        const auto tag = render::placeWorldCanvas(*view, *canvas, kWidth, kHeight);
        ASSERT_TRUE(tag) << v.what;
        const auto head = render::projectToScreen(*view, player.position() + Vec3{0, kTallestHead, 0}, kWidth, kHeight);
        ASSERT_TRUE(head) << v.what;

        const render::ScreenBox& box = tag->box;
        EXPECT_NEAR(box.x + box.w / 2, head->x, 1.0f) << v.what << ": the tag is centred over the head";
        EXPECT_LE(box.y + box.h, head->y) << v.what << ": the tag stands above the head";
        EXPECT_GE(text->fontSize * tag->scale, 14) << v.what << ": the name is readable";
        EXPECT_LE(box.h, kHeight * 0.1f) << v.what << ": the tag stays modest close up";
    }
}

}  // namespace
}  // namespace kampus
