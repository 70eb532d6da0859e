// The on-screen joystick of the touch mode: press inside it and drag to get a direction; let go and
// it springs back to the centre. Works the same with a finger or, on the desktop, the mouse.
//
// Pointer positions are reference pixels from the widget box's top-left corner (y grows down).
// The stick's reach is half the box's shorter side; the direction is clamped to the unit circle,
// so a diagonal push reads (0.707, 0.707), never (1, 1). The engine's "Horizontal" and "Vertical"
// axes carry the same direction while the stick is pushed.
#pragma once

#include "platform/ui/Widget.h"

namespace kampus::ui {

class Joystick : public Widget {
public:
    // Pushes shorter than this fraction of the reach read as no push (a resting thumb jitters).
    float deadZone = 0.1f;
    bool interactable = true;
    Color baseColor = Color::rgb(0xffffff, 0.22f);
    Color knobColor = Color::rgb(0xffffff, 0.6f);

    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp();

    // -1 (left) .. 1 (right) and -1 (down, toward the player) .. 1 (up, away).
    float Horizontal() const { return x_; }
    float Vertical() const { return y_; }
    // Held and pushed past the dead zone.
    bool moving() const { return held_ && (x_ != 0 || y_ != 0); }
    bool held() const { return held_; }

protected:
    void OnDisable() override { PointerUp(); }

private:
    void point(float x, float y);
    void publish();
    bool held_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace kampus::ui
