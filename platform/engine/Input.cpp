/*
 * Turns raw presses, releases and motion into held state plus per-frame edges, and answers named
 * axes and buttons from them. Edges and motion add up until endFrame clears them; held keys, stick
 * and pointer position carry over.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace kampus {

float Input::GetAxis(const std::string& name) const {
    auto axis = [&](Key neg1, Key neg2, Key pos1, Key pos2, float stick) {
        float v = stick;
        // Two keys for the same direction count once, and opposite directions cancel. Stick 0.5
        // with D held makes 1.5, clamped to 1.
        if (GetKey(pos1) || GetKey(pos2)) v += 1;
        if (GetKey(neg1) || GetKey(neg2)) v -= 1;
        return std::clamp(v, -1.f, 1.f);
    };
    if (name == "Horizontal") return axis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow, stickX_);
    if (name == "Vertical") return axis(Key::S, Key::DownArrow, Key::W, Key::UpArrow, stickY_);
    if (name == "Mouse X") return mouseDx_;
    if (name == "Mouse Y") return mouseDy_;
    return 0;
}

bool Input::GetButtonDown(const std::string& name) const {
    if (name == "Jump") return GetKeyDown(Key::Space);
    if (name == "Fire1") return GetMouseButtonDown(0);
    return false;
}

bool Input::GetButton(const std::string& name) const {
    if (name == "Jump") return GetKey(Key::Space);
    if (name == "Fire1") return GetMouseButton(0);
    return false;
}

void Input::press(Key k) {
    // Only a key that was not yet held counts as going down, so repeated press calls while it is
    // held add no new edge.
    if (held_.insert(k).second) down_.insert(k);
}

void Input::release(Key k) {
    if (held_.erase(k)) up_.insert(k);
}

void Input::pressMouse(int b) {
    if (mouseHeld_.insert(b).second) mouseDown_.insert(b);
}

void Input::releaseMouse(int b) {
    if (mouseHeld_.erase(b)) mouseUp_.insert(b);
}

void Input::releaseAll() {
    // Loops over a copy because release erases from held_.
    for (Key k : std::set<Key>(held_)) release(k);
    for (int b : std::set<int>(mouseHeld_)) releaseMouse(b);
    stickX_ = stickY_ = 0;
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    mouseDown_.clear();
    mouseUp_.clear();
    mouseDx_ = mouseDy_ = scroll_ = 0;
}

}  // namespace kampus
