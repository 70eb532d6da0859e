#include "platform/ui/TouchArea.h"

#include "platform/engine/Engine.h"

namespace kampus::ui {

long TouchArea::frame() const { return engine().time().frameCount; }

// Moves what was gathered in the previous frame into view, and drops anything older.
void TouchArea::roll() {
    const long now = frame();
    if (now == gatheredAt_) return;
    const bool fresh = now == gatheredAt_ + 1;
    shownX_ = fresh ? gatheredX_ : 0;
    shownY_ = fresh ? gatheredY_ : 0;
    gatheredX_ = gatheredY_ = 0;
    gatheredAt_ = now;
}

void TouchArea::PointerDown(float x, float y) {
    held_ = true;
    lastX_ = x;
    lastY_ = y;
}

void TouchArea::PointerMove(float x, float y) {
    if (!held_) return;
    roll();
    gatheredX_ += (x - lastX_) * sensitivity;
    gatheredY_ += (lastY_ - y) * sensitivity;  // screen y grows down; dragging up looks up
    lastX_ = x;
    lastY_ = y;
}

void TouchArea::PointerUp() { held_ = false; }

float TouchArea::Horizontal() {
    roll();
    return shownX_;
}

float TouchArea::Vertical() {
    roll();
    return shownY_;
}

}  // namespace kampus::ui
