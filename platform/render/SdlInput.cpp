#include "platform/render/SdlInput.h"

#include <vector>

namespace kampus::render {
namespace {

// SDL buttons 1 (left), 3 (right), 2 (middle) are the engine's 0, 1, 2.
int engineButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

Key keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    default: return Key::None;
    }
}

void SdlInput::handle(const SDL_Event& e, int w, int h) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::None) input_.press(k);
        break;
    case SDL_KEYUP:
        if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::None) input_.release(k);
        break;
    case SDL_MOUSEMOTION:
        mouseX_ = float(e.motion.x);
        mouseY_ = float(e.motion.y);
        input_.setMousePosition(mouseX_, float(h) - mouseY_);
        // Moving the mouse up is a positive "Mouse Y".
        input_.addMouseDelta(float(e.motion.xrel) * kAxisPerPixel, -float(e.motion.yrel) * kAxisPerPixel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        mouseX_ = float(e.button.x);
        mouseY_ = float(e.button.y);
        input_.setMousePosition(mouseX_, float(h) - mouseY_);
        const int b = engineButton(e.button.button);
        if (b < 0) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        held_[b] = down;
        if (down) pressedSinceFrame_[b] = true;
        // A press on the UI is the UI's; a release always reaches the game so nothing stays held.
        if (!down) input_.releaseMouse(b);
        else if (!uiTakes(mouseX_, mouseY_)) input_.pressMouse(b);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (!uiTakes(mouseX_, mouseY_)) input_.addScroll(float(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        // A finger that lands on the UI is the UI's for as long as it stays down, like a mouse press.
        if (e.type == SDL_FINGERDOWN || !fingers_.count(e.tfinger.fingerId))
            fingers_[e.tfinger.fingerId] = Finger{0, 0, 0, uiTakes(e.tfinger.x * float(w), e.tfinger.y * float(h))};
        fingers_[e.tfinger.fingerId].x = e.tfinger.x;
        fingers_[e.tfinger.fingerId].y = e.tfinger.y;
        updateTouches(w, h);
        break;
    case SDL_FINGERUP:
        fingers_.erase(e.tfinger.fingerId);
        updateTouches(w, h);
        break;
    case SDL_WINDOWEVENT:
        // Keys released while another window has the keyboard would otherwise stay held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input_.releaseAll();
            held_[0] = held_[1] = held_[2] = false;
        }
        break;
    default:
        break;
    }
}

void SdlInput::updateTouches(int w, int h) {
    // Touch ids are small and stable while a finger stays down: the lowest id not in use.
    std::vector<Touch> touches;
    std::vector<bool> used(fingers_.size() + 1, false);
    for (auto& [sdlId, f] : fingers_)
        if (f.id > 0 && std::size_t(f.id) < used.size()) used[std::size_t(f.id)] = true;
    for (auto& [sdlId, f] : fingers_) {
        if (f.onUi) continue;
        if (f.id <= 0) {
            std::size_t id = 1;
            while (id < used.size() && used[id]) ++id;
            f.id = int(id);
            if (id < used.size()) used[id] = true;
        }
        touches.push_back({f.id - 1, f.x * float(w), (1 - f.y) * float(h)});
    }
    input_.setTouches(std::move(touches));
}

bool SdlInput::uiButtonDown(int button) const {
    return button >= 0 && button < 3 && (held_[button] || pressedSinceFrame_[button]);
}

void SdlInput::consumeUiPresses() { pressedSinceFrame_[0] = pressedSinceFrame_[1] = pressedSinceFrame_[2] = false; }

}  // namespace kampus::render
