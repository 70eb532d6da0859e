#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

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
    publish();
}

// The engine's "Horizontal" and "Vertical" axes include the stick, so code reading the axes
// works in the touch mode too.
void Joystick::publish() { engine().input().setVirtualStick(x_, y_); }

void Joystick::point(float x, float y) {
    const float reach = std::min(rect.w, rect.h) / 2;
    if (reach <= 0) return;
    float dx = (x - rect.w / 2) / reach;
    float dy = (rect.h / 2 - y) / reach;  // screen y grows down; the stick's up is positive
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < deadZone) {
        dx = dy = 0;
    } else if (length > 1) {
        dx /= length;
        dy /= length;
    }
    x_ = dx;
    y_ = dy;
    publish();
}

}  // namespace kampus::ui
