// Where widgets land on the window: the 1280 x 720 reference canvas scaled uniformly to the window
// (keeping its aspect, centred), and each widget's box placed from its rect inside its parent's box.
#pragma once

#include "platform/ui/Widget.h"

namespace kampus::render {

inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

// A box in window pixels (top-left origin).
struct ScreenBox {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    ScreenBox intersect(const ScreenBox& o) const;
    bool operator==(const ScreenBox&) const = default;
};

// The reference canvas inside a window of w x h pixels; its scale is box.w / kReferenceWidth.
ScreenBox referenceCanvas(float windowWidth, float windowHeight);

// A widget's box from its rect (reference pixels), its parent's box and the canvas scale (window
// pixels per reference pixel). The offset moves the widget's anchor point from the same point of the
// parent (y grows downwards); Stretch fills the parent less x, y, w, h as left, top, right and
// bottom margins.
ScreenBox placeBox(const ui::RectBox& rect, const ScreenBox& parent, float scale);

}  // namespace kampus::render
