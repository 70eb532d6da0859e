// A real window on the test's display (xvfb-run in CI) over a fresh engine, with helpers to run
// frames, read pixels and send the window mouse and keyboard events as SDL would.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "platform/ui/Widget.h"
#include "tests/support/TempDir.h"

namespace kampus::render::test {

class WindowFixture : public ::testing::Test {
protected:
    kampus::test::TempDir dir;
    Engine engine{kampus::test::testConfig(dir)};
    std::unique_ptr<Window> window;
    WindowOptions windowOptions;  // what openWindow opens with (its size aside)

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    }
    // Opens the window once the scene is built (so a test's scene is awake for the first frame).
    void openWindow(int w = 1280, int h = 720) {
        WindowOptions options = windowOptions;
        options.width = w;
        options.height = h;
        window = Window::open(engine, options);
        ASSERT_TRUE(window) << "the window did not open";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) window->frame(1.0 / 60);
    }
    // A canvas filling the window, as every screen has.
    GameObject& canvas(const std::string& name = "Canvas") {
        auto& o = engine.CreateObject(name);
        o.AddComponent<ui::Canvas>().rect = {0, 0, 0, 0, ui::Anchor::Stretch};
        return o;
    }
    template <class W>
    W& widget(GameObject& parent, const std::string& name, ui::RectBox rect) {
        auto& w = parent.AddChild(name).AddComponent<W>();
        w.rect = rect;
        return w;
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void moveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void mouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // A full click: the press and the release reach the window in separate frames, as a hand's would.
    void click(int x, int y) {
        moveMouse(x, y);
        mouseButton(x, y, true);
        frames(1);
        mouseButton(x, y, false);
        frames(2);
    }
    void key(SDL_Keycode sym, SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        push(e);
        frames(1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
        frames(1);
    }
    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window->sdlWindow());
        text.copy(e.text.text, sizeof(e.text.text) - 1);
        push(e);
        frames(1);
    }
};

}  // namespace kampus::render::test
