/*
 * Turns reference-pixel rects into window-pixel boxes. referenceCanvas gives the outermost box
 * and, through its width, the scale; placeBox then derives a widget's box from its parent's box
 * and that scale, so parents must be placed before their children. Nothing here keeps state.
 */
#include "platform/render/UiLayout.h"

#include <algorithm>

namespace kampus::render {
namespace {

// The anchor point as fractions of the box (0 left/top, 0.5 centre, 1 right/bottom).
void anchorFractions(ui::Anchor a, float& fx, float& fy) {
    switch (a) {
    case ui::Anchor::TopLeft: fx = 0, fy = 0; return;
    case ui::Anchor::Top: fx = 0.5f, fy = 0; return;
    case ui::Anchor::TopRight: fx = 1, fy = 0; return;
    case ui::Anchor::Left: fx = 0, fy = 0.5f; return;
    case ui::Anchor::Center: fx = 0.5f, fy = 0.5f; return;
    case ui::Anchor::Right: fx = 1, fy = 0.5f; return;
    case ui::Anchor::BottomLeft: fx = 0, fy = 1; return;
    case ui::Anchor::Bottom: fx = 0.5f, fy = 1; return;
    case ui::Anchor::BottomRight: fx = 1, fy = 1; return;
    case ui::Anchor::Stretch: fx = 0, fy = 0; return;
    }
    fx = fy = 0;
}

}  // namespace

ScreenBox ScreenBox::intersect(const ScreenBox& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Boxes that don't overlap give a size of zero, which contains no point, not a negative one.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

ScreenBox referenceCanvas(float windowWidth, float windowHeight) {
    // The smaller ratio makes the whole canvas fit: 1920 x 1200 gives min(1.5, 1.67) = 1.5, a 1920
    // x 1080 canvas with 60 pixels free above and below.
    const float scale = std::max(0.f, std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight));
    const float w = kReferenceWidth * scale, h = kReferenceHeight * scale;
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

ScreenBox placeBox(const ui::RectBox& r, const ScreenBox& parent, float scale) {
    if (r.anchor == ui::Anchor::Stretch) {
        const float x = parent.x + r.x * scale, y = parent.y + r.y * scale;
        return {x, y, std::max(0.f, parent.w - (r.x + r.w) * scale), std::max(0.f, parent.h - (r.y + r.h) * scale)};
    }
    float fx = 0, fy = 0;
    anchorFractions(r.anchor, fx, fy);
    const float w = std::max(0.f, r.w * scale), h = std::max(0.f, r.h * scale);
    // The fraction applies to parent and box alike: at scale 1, a TopRight box 100 wide with x =
    // -10 in a parent 500 wide starts 500 - 10 - 100 = 390 from its left.
    return {parent.x + fx * parent.w + r.x * scale - fx * w, parent.y + fy * parent.h + r.y * scale - fy * h, w, h};
}

}  // namespace kampus::render
