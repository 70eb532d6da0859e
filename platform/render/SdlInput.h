// Turns SDL events into the engine's Input (keys, mouse, wheel, touches) and keeps the mouse state
// the UI is drawn with. Mouse presses, wheel turns and fingers over the UI do not reach the game.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/Input.h"

namespace kampus::render {

// The engine key for an SDL key; Key::None for keys the game does not know.
Key keyFromSdl(SDL_Keycode key);

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}

    // Feeds one event; `windowHeight` turns SDL's top-left mouse rows into the engine's bottom-left.
    void handle(const SDL_Event& e, int windowWidth, int windowHeight);
    // Asks whether a press or wheel turn at a window point belongs to the UI.
    void setUiHitTest(std::function<bool(float x, float y)> test) { uiTakesMouseAt_ = std::move(test); }

    // --- the mouse as the UI sees it (window pixels from the top-left) ---
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    // Held now, or pressed since the last UI frame (a click shorter than a frame still counts).
    bool uiButtonDown(int button) const;
    // Called once the UI has read the buttons for a frame.
    void consumeUiPresses();

    // How far one pixel of mouse motion moves the "Mouse X" / "Mouse Y" axes.
    static constexpr float kAxisPerPixel = 0.1f;

private:
    void updateTouches(int w, int h);

    Input& input_;
    bool uiTakes(float x, float y) const { return uiTakesMouseAt_ && uiTakesMouseAt_(x, y); }
    std::function<bool(float, float)> uiTakesMouseAt_;
    float mouseX_ = -1e6f, mouseY_ = -1e6f;
    bool held_[3] = {false, false, false};
    bool pressedSinceFrame_[3] = {false, false, false};
    struct Finger {
        int id;
        float x, y;  // 0..1 of the window, from the top-left
        bool onUi;   // went down on the UI: never a touch of the game
    };
    std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace kampus::render
