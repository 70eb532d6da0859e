// Widgets answer the mouse and keyboard the window receives: clicks press buttons (and not the
// world behind them, nor buttons under a blocking panel), fields take typing, Tab and Enter, and a
// password field never shows what was typed.
#include <gtest/gtest.h>

#include "platform/render/WindowScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/InputField.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

// Counts the presses the game (not the UI) received.
class WorldClicks : public Component {
public:
    int presses = 0;
    void Update() override {
        // This is polled once per frame, so a press counts in the frame where the button goes down
        // and not again while it is held. One click() of the fixture can therefore add at most
        // one.
        if (engine().input().GetMouseButtonDown(0)) ++presses;
    }
};

class WidgetInput : public WindowFixture {
protected:
    WorldClicks* world = nullptr;
    void SetUp() override {
        WindowFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be
        // checked again here before the engine is used.
        if (IsSkipped()) return;
        world = &engine.CreateObject("World").AddComponent<WorldClicks>();
    }
};

TEST_F(WidgetInput, ClickPressesTheButtonAndNotTheWorld) {
    auto& screen = canvas();
    // The rect reads x, y, width, height: it spans x 100 to 300 and y 500 to 550, so a click at
    // (200, 525) lands on its centre.
    auto& button = widget<ui::Button>(screen, "Login", {100, 500, 200, 50, ui::Anchor::TopLeft});
    button.label = "Login";
    int clicks = 0;
    // The handler refers to a local counter, so the button may be pressed only while this test
    // body runs.
    button.onClick.Subscribe([&] { ++clicks; });
    openWindow();
    frames(2);

    click(200, 525);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->presses, 0) << "a press on a button must not reach the 3D world";

    click(900, 200);  // empty screen: the world gets it, the button does not
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->presses, 1);

    button.interactable = false;
    frames(1);
    // Only the button's own count is checked after this click. Whether the world receives a press
    // on a disabled button is left open.
    click(200, 525);
    EXPECT_EQ(clicks, 1) << "a disabled button ignores clicks";
}

// A slider nobody may move is a measure: drawn as a bar filled up to its value, and a drag on it
// changes nothing.
TEST_F(WidgetInput, AReadOnlySliderIsAFilledBarThatNoDragMoves) {
    auto& screen = canvas();
    auto& bar = widget<ui::Slider>(screen, "Progress", {100, 300, 400, 30, ui::Anchor::TopLeft});
    bar.maxValue = 100;
    bar.value = 50;
    bar.interactable = false;
    openWindow();
    frames(2);
    const PixelImage frame = window->captureFrame();
    auto brightness = [&](int x) {
        const auto p = frame.at(x, 315);
        // Adds the three channels, so the margin of 120 below means a difference of 40 per channel
        // on average.
        return int(p.r) + int(p.g) + int(p.b);
    };
    // Sample off the centred label: inside the filled half and inside the empty half.
    EXPECT_GT(brightness(130), brightness(470) + 120) << "the left half is filled, the right half is not";

    // The drag starts and ends on the bar, which spans x 100 to 500. On a slider that moved, 450
    // would mean about 87 and 150 about 12, so a value still at 50 cannot be a coincidence.
    moveMouse(450, 315);
    mouseButton(450, 315, true);
    frames(1);
    moveMouse(150, 315);
    frames(1);
    mouseButton(150, 315, false);
    frames(2);
    EXPECT_EQ(bar.value, 50);
}

TEST_F(WidgetInput, AFingerOnAButtonIsNotATouchOfTheGame) {
    auto& screen = canvas();
    widget<ui::Button>(screen, "Ya", {100, 500, 200, 50, ui::Anchor::TopLeft});
    openWindow();
    frames(2);
    // SDL gives finger positions as fractions of the window, so pixels are divided by openWindow's
    // default size: x 200 becomes 200 / 1280 = 0.15625. It runs a frame itself, so the window must
    // already be open.
    auto finger = [&](int x, int y, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // The same id in the down, motion and up events makes them one finger.
        e.tfinger.fingerId = 7;
        e.tfinger.x = float(x) / 1280;
        e.tfinger.y = float(y) / 720;
        push(e);
        frames(1);
    };
    finger(200, 525, SDL_FINGERDOWN);
    // The finger slides off the button onto empty screen, which shows that the place where it went
    // down decides whose it is, not where it is now.
    finger(900, 200, SDL_FINGERMOTION);
    EXPECT_EQ(engine.input().touchCount(), 0) << "a finger that lands on the button stays the button's";
    // Lifted first, so that the next down with the same id begins a new touch.
    finger(900, 200, SDL_FINGERUP);
    finger(900, 200, SDL_FINGERDOWN);
    EXPECT_EQ(engine.input().touchCount(), 1) << "the empty screen's touches are the game's";
    finger(900, 200, SDL_FINGERUP);
    EXPECT_EQ(engine.input().touchCount(), 0);
}

TEST_F(WidgetInput, BlockingPanelOnTopTakesTheClick) {
    auto& screen = canvas();
    auto& button = widget<ui::Button>(screen, "Behind", {100, 500, 200, 50, ui::Anchor::TopLeft});
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    // Added to the canvas after the button, and covering x 50 to 450 and y 450 to 650, which holds
    // the button's whole box. The test relies on later siblings lying on top.
    auto& dialog = widget<ui::Panel>(screen, "Dialog", {50, 450, 400, 200, ui::Anchor::TopLeft});
    openWindow();
    frames(2);

    click(200, 525);
    EXPECT_EQ(clicks, 0) << "the dialog covers the button";
    EXPECT_EQ(world->presses, 0) << "nor does the click fall through to the world";

    // The same click must work once the panel is hidden, which proves that the panel was what
    // stopped it.
    dialog.gameObject().SetActive(false);
    frames(2);
    click(200, 525);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInput, TypingTabAndEnterGoToTheFocusedField) {
    auto& screen = canvas();
    auto& user = widget<ui::InputField>(screen, "User", {400, 200, 400, 48, ui::Anchor::TopLeft});
    auto& pass = widget<ui::InputField>(screen, "Pass", {400, 280, 400, 48, ui::Anchor::TopLeft});
    pass.contentType = ui::InputField::ContentType::Password;
    // Starts empty, so finding the password here later proves that Enter raised onSubmit.
    std::string submitted;
    pass.onSubmit.Subscribe([&](const std::string& t) { submitted = t; });
    openWindow();
    frames(2);

    click(600, 224);
    EXPECT_TRUE(user.focused);
    EXPECT_TRUE(engine.input().textFocus());
    type("dosen1");
    EXPECT_EQ(user.text, "dosen1");

    key(SDLK_TAB, SDL_SCANCODE_TAB);
    frames(2);
    EXPECT_FALSE(user.focused);
    EXPECT_TRUE(pass.focused) << "Tab moves to the next field of the canvas";
    // The fixture sends the whole string as a single text event, whose SDL buffer holds 31 bytes
    // and a terminator, so typed strings have to stay short.
    type("rahasia");
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(pass.text, "rahasia");
    EXPECT_EQ(submitted, "rahasia");
    // Nothing typed after Tab may have reached the field that lost the focus.
    EXPECT_EQ(user.text, "dosen1");
}

TEST_F(WidgetInput, PasswordFieldNeverShowsItsText) {
    auto& screen = canvas();
    auto& field = widget<ui::InputField>(screen, "Pass", {400, 300, 480, 50, ui::Anchor::TopLeft});
    openWindow();
    // Changes one and the same field between captures, so that any difference in the pixels comes
    // from the text or the content type alone.
    auto fieldPixels = [&](const std::string& text, ui::InputField::ContentType type) {
        field.text = text;
        field.contentType = type;
        frames(2);
        // Cuts 4 pixels off each side of the 480 x 50 field, leaving 472 x 42, so its outer edge
        // is not compared.
        return window->captureFrame().crop(404, 304, 472, 42).rgba;
    };
    const auto plain = fieldPixels("secret", ui::InputField::ContentType::Standard);
    const auto masked = fieldPixels("secret", ui::InputField::ContentType::Password);
    // Both words have six letters, so their masks must match pixel for pixel.
    const auto otherMasked = fieldPixels("public", ui::InputField::ContentType::Password);
    const auto empty = fieldPixels("", ui::InputField::ContentType::Password);
    EXPECT_NE(masked, plain);
    EXPECT_NE(masked, empty) << "the mask shows how many characters there are";
    EXPECT_EQ(masked, otherMasked) << "two passwords of the same length look the same";
}

TEST_F(WidgetInput, SetResolutionResizesTheWindow) {
    openWindow();
    const auto& resolutions = engine.screen().resolutions;
    ASSERT_FALSE(resolutions.empty());
    // The key orders by width first and height second, as long as heights stay below 10000: 1280 x
    // 720 gives 12800720. The strict comparison also rules out duplicates.
    for (std::size_t i = 1; i < resolutions.size(); ++i)
        EXPECT_LT(resolutions[i - 1].width * 10000 + resolutions[i - 1].height, resolutions[i].width * 10000 + resolutions[i].height);

    engine.screen().SetResolution(800, 600, FullScreenMode::Windowed);
    // The display may apply the new size some frames later. The loop ends as soon as both sides
    // match, and after 300 frames it gives up and lets the checks below fail.
    for (int i = 0; i < 300 && (window->width() != 800 || window->height() != 600); ++i) frames(1);
    frames(1);
    EXPECT_EQ(window->width(), 800);
    EXPECT_EQ(window->height(), 600);
    EXPECT_EQ(engine.screen().current, (Resolution{800, 600}));
    const PixelImage frame = window->captureFrame();
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
}

}  // namespace
}  // namespace kampus::render::test
