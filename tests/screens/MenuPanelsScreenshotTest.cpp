// The first scene's windows in a real window at the sizes people use: one window at a time (the
// others neither show through nor stick out), nothing sticking out of its card, every control
// inside the window and reachable where it is drawn, also after the resolution toggle. With KAMPUS_SCREENSHOT_DIR set, the 1280 x 720
// pictures are written there (the pictures in docs/ come from this test).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ResolutionChanger.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "tests/entry/MenuSceneFixture.h"

namespace kampus {
namespace {

using render::ScreenBox;

// One state of the first scene: how to reach it and the windows it shows (top-level objects of
// the screens, named as the scene names them).
struct MenuState {
    const char* name;
    std::function<void(test::MenuSceneFixture&)> reach;
    std::set<std::string> windows;
};

// Shown in every state: the resolution toggle stands over every window.
const std::set<std::string> kAlwaysShown = {"ResolutionButton"};

void loggedIn(test::MenuSceneFixture& s) {
    s.login().RT();
    s.login().tUsername->text = "Dewi Lestari";
    s.menu().MainUI->SetActive(true);
}

const std::vector<MenuState>& states() {
    static const std::vector<MenuState> all = {
        {"login", [](auto&) {}, {"panelInit"}},
        {"login-form",
         [](auto& s) {
             s.press("ShowLoginButton");
             s.press("LoginButton");  // the empty form answers with its first check
         },
         {"panelLogin"}},
        {"register", [](auto& s) { s.press("ShowRegisterButton"); }, {"panelRegis"}},
        {"registered",
         [](auto& s) {
             s.press("ShowRegisterButton");
             s.type("tEmailRegis", "dewi@kampus.test");
             s.login().OnRegisterResult({"success", ""});
         },
         {"panelLogin"}},
        {"guest", [](auto& s) { s.press("GuestButton"); }, {"panelGuest"}},
        {"main-menu", loggedIn, {"panelAlreadyLogin", "MainUI", "Title", "Subtitle"}},
        {"change-name",
         [](auto& s) {
             loggedIn(s);
             s.press("ChangeNameButton");
             s.type("tEmailChangeFullname", "dewi@kampus.test");
             s.type("tPasswordChangeFullname", "rahasia");
         },
         {"changepanel"}},
        {"change-name-done",
         [](auto& s) {
             loggedIn(s);
             s.rename().lastfullname = "Dewi Lestari Putri";
             s.rename().OnChangeFullname({"succes", ""});
         },
         {"okepanel"}},
    };
    return all;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    const ScreenBox i = a.intersect(b);
    return i.w > 1 && i.h > 1;
}

class MenuPanels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
        scene = std::make_unique<test::MenuSceneFixture>("http://127.0.0.1:" + std::to_string(test::freePort()) + "/");
        // The window first, as the program does: the scene then finds the display's resolutions.
        window = render::Window::open(scene->engine, {});
        ASSERT_TRUE(window);
        scene->open();
        frames(3);
    }
    void TearDown() override {
        window.reset();
        scene.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) window->frame(1.0 / 60);
    }
    // A window of this size (opened afresh: the virtual display may be smaller than the window,
    // and a window is made at any size while a resize is held to the display).
    void reopen(int w, int h) {
        window.reset();
        Screen& screen = scene->engine.screen();
        screen.mode = FullScreenMode::Windowed;
        screen.current = Screen{}.current;
        WindowOptions options;
        options.width = w;
        options.height = h;
        window = render::Window::open(scene->engine, options);
        ASSERT_TRUE(window);
        waitForSize(w, h);
    }
    void waitForSize(int w, int h) {
        for (int i = 0; i < 300 && (window->width() != w || window->height() != h); ++i) frames(1);
        frames(3);
        ASSERT_EQ(window->width(), w);
        ASSERT_EQ(window->height(), h);
    }
    // The top-level object of a screen that holds `widget` (a window, a title, a lone button).
    static const GameObject* windowOf(const Component& widget) {
        const GameObject* canvas = nullptr;  // the outermost canvas
        for (const GameObject* o = &widget.gameObject(); o; o = o->parent())
            if (o->GetComponent<ui::Canvas>()) canvas = o;
        const GameObject* o = &widget.gameObject();
        while (o != canvas && o->parent() != canvas) o = o->parent();
        return o;
    }
    // Every drawn widget inside the window, each window's widgets clear of the others', only the
    // expected windows drawn, and every control taking the press at its centre.
    void expectOneWindowAtATime(const MenuState& state) {
        const float w = float(window->width()), h = float(window->height());
        std::set<std::string> drawnWindows;
        std::vector<std::pair<const GameObject*, ScreenBox>> boxes;
        std::map<const GameObject*, ScreenBox> cards;
        for (const auto& d : window->ui().drawn()) {
            const ScreenBox& b = d.box;
            EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= w + 0.5f && b.y + b.h <= h + 0.5f)
                << state.name << ": " << d.widget->gameObject().name << " leaves the " << w << "x" << h << " window";
            const GameObject* win = windowOf(*d.widget);
            drawnWindows.insert(win->name);
            auto* panel = dynamic_cast<const ui::Panel*>(d.widget);
            if (panel && panel->modal) continue;  // the backdrop covers the world, not other windows
            // A window's first card holds the rest of the window: nothing sticks out of it.
            if (!cards.count(win)) {
                if (panel) cards[win] = b;
            } else {
                const ScreenBox& card = cards[win];
                EXPECT_TRUE(b.x >= card.x - 0.5f && b.y >= card.y - 0.5f && b.x + b.w <= card.x + card.w + 0.5f &&
                            b.y + b.h <= card.y + card.h + 0.5f)
                    << state.name << ": " << d.widget->gameObject().name << " sticks out of its card in " << win->name;
            }
            boxes.push_back({win, b});
            const bool control = dynamic_cast<const ui::Button*>(d.widget) || dynamic_cast<const ui::InputField*>(d.widget);
            if (control) {
                EXPECT_EQ(window->ui().widgetAt(b.x + b.w / 2, b.y + b.h / 2), d.widget)
                    << state.name << ": " << d.widget->gameObject().name << " cannot be pressed where it is drawn";
            }
        }
        std::set<std::string> expected = state.windows;
        expected.insert(kAlwaysShown.begin(), kAlwaysShown.end());
        EXPECT_EQ(drawnWindows, expected) << state.name;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].first != boxes[j].first) {
                    EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                        << state.name << ": " << boxes[i].first->name << " and " << boxes[j].first->name << " overlap";
                }
    }
    // Where each drawn button is, its colour is on the screen (a few pixels in from its left edge,
    // beside the label).
    void expectButtonsDrawnWhereTheyAre(const MenuState& state) {
        const render::PixelImage shot = window->captureFrame();
        for (const auto& d : window->ui().drawn()) {
            auto* button = dynamic_cast<const ui::Button*>(d.widget);
            if (!button) continue;
            const auto p = shot.at(int(d.box.x + 6), int(d.box.y + d.box.h / 2));
            const ui::Color c = button->color;
            const int dr = std::abs(p.r - int(c.r * 255)), dg = std::abs(p.g - int(c.g * 255)), db = std::abs(p.b - int(c.b * 255));
            EXPECT_LT(dr + dg + db, 90) << state.name << ": " << button->gameObject().name << " is not drawn at its place";
        }
    }

    std::unique_ptr<test::MenuSceneFixture> scene;
    std::unique_ptr<render::Window> window;
};

TEST_F(MenuPanels, EachWindowAloneAndWhollyInsideAtEveryCommonSize) {
    const Resolution sizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};
    const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR");
    for (const MenuState& state : states()) {
        // Each state from a fresh scene, as a user reaches it.
        scene->engine.scenes().LoadSceneNow("Menu Utama");
        frames(2);
        state.reach(*scene);
        for (const Resolution& size : sizes) {
            reopen(size.width, size.height);
            expectOneWindowAtATime(state);
            expectButtonsDrawnWhereTheyAre(state);
            if (shots && size == Resolution{1280, 720}) {
                EXPECT_TRUE(render::writePng(std::string(shots) + "/" + state.name + ".png", window->captureFrame()));
            }
        }
    }
}

TEST_F(MenuPanels, EverySizeOfTheResolutionToggleKeepsEveryControlReachable) {
    auto& toggle = scene->the<ResolutionChanger>();
    ASSERT_GT(toggle.originalWidth, 0);
    for (int press = 0; press < 2; ++press) {
        const bool toHalf = !toggle.isHalfResolution;
        // The toggle is pressed as a user would, by clicking where it is drawn.
        const ScreenBox button = [&] {
            for (const auto& d : window->ui().drawn())
                if (d.widget == toggle.switchResolutionButton) return d.box;
            return ScreenBox{};
        }();
        ASSERT_GT(button.w, 0);
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(window->sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = int(button.x + button.w / 2);
            e.button.y = int(button.y + button.h / 2);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            frames(2);
        }
        ASSERT_EQ(toggle.isHalfResolution, toHalf) << "the toggle took the click";
        const int w = toHalf ? toggle.originalWidth / 2 : toggle.originalWidth;
        const int h = toHalf ? toggle.originalHeight / 2 : toggle.originalHeight;
        waitForSize(w, h);
        for (const MenuState& state : states()) {
            if (std::string(state.name) != "login" && std::string(state.name) != "main-menu") continue;
            if (std::string(state.name) == "main-menu") state.reach(*scene);
            frames(2);
            expectOneWindowAtATime(state);
        }
        scene->login().Logout();
        scene->menu().MainUI->SetActive(false);
        frames(2);
    }
}

}  // namespace
}  // namespace kampus
