#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

namespace kampus::ui {

void Joystick::PointerDown(float x, float y) {
    if (!interactable) return;
    held_ = true;
    point(x, y);
}

void Joystick::PointerMove(float x, float y) {
    if (held_) point(x, y);
}

void Joystick::PointerUp() {
    held_ = false;
    x_ = y_ = 0;
}

void Joystick::point(float x, float y) {
    const float reach = std::min(rect.w, rect.h) / 2;
    if (reach <= 0) return;
    float dx = (x - rect.w / 2) / reach;
    float dy = (rect.h / 2 - y) / reach;  // screen y grows down; the stick's up is positive
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < deadZone) {
        x_ = y_ = 0;
        return;
    }
    if (length > 1) {
        dx /= length;
        dy /= length;
    }
    x_ = dx;
    y_ = dy;
}

}  // namespace kampus::ui
