// Player input: keys, named axes, buttons, mouse and touches. The window fills it from SDL events;
// tests fill it directly. "Went down this frame" and "held" are distinct; the engine clears the
// per-frame flags at the end of every frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace kampus {

enum class Key {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, KeypadEnter, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
    LeftAlt, UpArrow, DownArrow, LeftArrow, RightArrow, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct Touch {
    int id = 0;
    float x = 0, y = 0;
};

class Input {
public:
    bool GetKey(Key k) const { return held_.count(k) > 0; }
    bool GetKeyDown(Key k) const { return down_.count(k) > 0; }
    bool GetKeyUp(Key k) const { return up_.count(k) > 0; }
    bool anyKeyDown() const { return !down_.empty() || !mouseDown_.empty(); }

    bool GetMouseButton(int b) const { return mouseHeld_.count(b) > 0; }
    bool GetMouseButtonDown(int b) const { return mouseDown_.count(b) > 0; }
    bool GetMouseButtonUp(int b) const { return mouseUp_.count(b) > 0; }
    Vec3 mousePosition() const { return mousePosition_; }
    float mouseScroll() const { return scroll_; }

    // "Horizontal", "Vertical" (keys A/D, W/S and the arrows, plus the on-screen stick), "Mouse X",
    // "Mouse Y" (this frame's mouse motion); unknown names read 0.
    float GetAxis(const std::string& name) const;
    // "Jump" (space), "Fire1" (left mouse).
    bool GetButtonDown(const std::string& name) const;
    bool GetButton(const std::string& name) const;

    int touchCount() const { return int(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- filled by the window, or by tests ---
    void press(Key k);
    void release(Key k);
    void pressMouse(int b);
    void releaseMouse(int b);
    void setMousePosition(float x, float y) { mousePosition_ = {x, y, 0}; }
    void addMouseDelta(float dx, float dy) { mouseDx_ += dx; mouseDy_ += dy; }
    void addScroll(float s) { scroll_ += s; }
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    // The on-screen joystick writes its direction here (-1..1 each).
    void setVirtualStick(float x, float y) { stickX_ = x; stickY_ = y; }
    // True while a text field has the keyboard. Keys are still reported (chat needs Return and Tab);
    // game controls check this before reacting to them.
    void setTextFocus(bool focused) { textFocus_ = focused; }
    bool textFocus() const { return textFocus_; }
    void releaseAll();

    // Called by the engine when a frame ends.
    void endFrame();

private:
    std::set<Key> held_, down_, up_;
    std::set<int> mouseHeld_, mouseDown_, mouseUp_;
    Vec3 mousePosition_;
    float mouseDx_ = 0, mouseDy_ = 0, scroll_ = 0;
    float stickX_ = 0, stickY_ = 0;
    std::vector<Touch> touches_;
    bool textFocus_ = false;
};

}  // namespace kampus
