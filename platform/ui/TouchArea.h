// A touch area: the part of the screen that turns finger (or mouse) drags into look motion. Its
// axes give the drag of the previous frame, like the mouse axes do for mouse motion.
//
// Pointer positions are reference pixels from the widget box's top-left corner (y grows down).
// Drags gathered during frame N (the window feeds them while drawing it) read during frame N+1 and
// read 0 afterwards, however often they are read. Scenes find it by its object's name ("touch").
#pragma once

#include "platform/ui/Widget.h"

namespace kampus::ui {

class TouchArea : public Widget {
public:
    // Axis units per reference pixel of drag.
    float sensitivity = 0.1f;

    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp();
    bool held() const { return held_; }

    // Right and up are positive.
    float Horizontal();
    float Vertical();

protected:
    void OnDisable() override { PointerUp(); }

private:
    long frame() const;
    void roll();
    bool held_ = false;
    float lastX_ = 0, lastY_ = 0;
    float gatheredX_ = 0, gatheredY_ = 0;
    long gatheredAt_ = -1;
    float shownX_ = 0, shownY_ = 0;
};

}  // namespace kampus::ui
