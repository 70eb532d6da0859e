// Where a world-space canvas (a name tag) appears on the screen: at its object's projected
// position, sized by distance within the canvas's limits, its pivot (the rect's anchor) on the
// point: Bottom stands the box on the point, Center centres it there.
#pragma once

#include <optional>

#include "platform/render/CameraView.h"
#include "platform/render/UiLayout.h"
#include "platform/ui/Widget.h"

namespace kampus::render {

struct PlacedWorldCanvas {
    ScreenBox box;
    float scale = 1;  // window pixels per reference pixel of the canvas
    float depth = 0;
};

// None when the point is behind the camera or the canvas would be too small to see.
std::optional<PlacedWorldCanvas> placeWorldCanvas(const CameraView& view, const ui::Canvas& canvas, float width,
                                                  float height);

}  // namespace kampus::render
