// The window draws what the scene holds: a lit red box from the camera, a textured box, and a
// canvas whose panel appears where its rect puts it.
#include <gtest/gtest.h>

#include "platform/engine/MeshRenderer.h"
#include "platform/render/CameraView.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

class SceneScreenshot : public WindowFixture {
protected:
    GameObject* redBox = nullptr;
    GameObject* blueBox = nullptr;

    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        auto& cam = engine.CreateObject("Main Camera");
        cam.localPosition = {0, 0, -5};
        cam.AddComponent<Camera>().clearColor = {0.2f, 0.2f, 0.2f, 1};
        // The sun travels towards +x (and down): faces turned to -x are lit, faces turned to +x are not.
        engine.CreateObject("Sun").localRotation = Quat::lookRotation(Vec3{1, -0.5f, 0.3f});
        engine.Find("Sun")->AddComponent<Light>();

        redBox = &engine.CreateObject("Red box");
        redBox->localScale = {2, 2, 2};
        redBox->localRotation = Quat::euler(0, 45, 0);  // one face towards the light, one away
        redBox->AddComponent<MeshRenderer>().color = {1, 0, 0, 1};

        blueBox = &engine.CreateObject("Picture box");
        blueBox->localPosition = {3.2f, 1.4f, 0};
        auto& mesh = blueBox->AddComponent<MeshRenderer>();
        mesh.texture = "test/blue";
        engine.service<TextureCache>().registerImage("test/blue", {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255}, 2, 2);

        auto& screen = canvas();
        auto& panel = widget<ui::Panel>(screen, "Panel", {40, 40, 240, 160, ui::Anchor::TopLeft});
        panel.color = ui::Color::rgb(0x00ff00);
        widget<ui::Text>(panel.gameObject(), "Title", {10, 10, 220, 30, ui::Anchor::TopLeft}).text = "<b>Masuk</b> ke kampus";
        widget<ui::Button>(screen, "Button", {40, 600, 240, 60, ui::Anchor::TopLeft}).label = "Login";
        openWindow();
        frames(3);
    }

    ScreenPoint onScreen(const GameObject& o) {
        const auto view = currentCameraView(engine, 1280.f / 720);
        const auto p = projectToScreen(*view, o.position(), 1280, 720);
        EXPECT_TRUE(p);
        return p.value_or(ScreenPoint{});
    }
};

TEST_F(SceneScreenshot, RedBoxIsRedAndLitOnTheSideFacingTheSun) {
    const PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    const ScreenPoint centre = onScreen(*redBox);
    const auto middle = frame.at(int(centre.x), int(centre.y));
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.g, 20);
    EXPECT_LT(middle.b, 20);

    // The box is turned 45 degrees: its left face looks towards the sun, its right face away.
    const auto lit = frame.at(int(centre.x) - 80, int(centre.y));
    const auto shaded = frame.at(int(centre.x) + 80, int(centre.y));
    EXPECT_GT(lit.r, shaded.r + 60) << "lit " << int(lit.r) << " shaded " << int(shaded.r);
    EXPECT_GT(shaded.r, 40) << "the side away from the sun still gets the ambient light";
    EXPECT_LT(shaded.g, 20);
}

TEST_F(SceneScreenshot, TexturedBoxShowsItsPicture) {
    const PixelImage frame = window->captureFrame();
    const ScreenPoint p = onScreen(*blueBox);
    const auto px = frame.at(int(p.x), int(p.y));
    EXPECT_GT(px.b, 40);
    EXPECT_GT(px.b, 2 * px.r + 10);
    EXPECT_GT(px.b, 2 * px.g + 10);
}

TEST_F(SceneScreenshot, PanelColourAppearsWhereItIsPlacedAndScalesWithTheWindow) {
    PixelImage frame = window->captureFrame();
    auto isPanel = [](PixelImage::Pixel p) { return p.g > 200 && p.r < 40 && p.b < 40; };
    EXPECT_TRUE(isPanel(frame.at(150, 180)));  // inside, below the title
    EXPECT_TRUE(isPanel(frame.at(270, 190)));
    EXPECT_FALSE(isPanel(frame.at(30, 100)));  // left of it
    EXPECT_FALSE(isPanel(frame.at(150, 215)));  // below it

    // In a window half the size every reference pixel is half a window pixel.
    engine.screen().SetResolution(640, 360, FullScreenMode::Windowed);
    for (int i = 0; i < 300 && window->captureFrame().width != 640; ++i) frames(1);
    frame = window->captureFrame();
    ASSERT_EQ(frame.width, 640);
    EXPECT_TRUE(isPanel(frame.at(75, 90)));
    EXPECT_FALSE(isPanel(frame.at(15, 50)));
    EXPECT_FALSE(isPanel(frame.at(150, 180)));
}

}  // namespace
}  // namespace kampus::render::test
