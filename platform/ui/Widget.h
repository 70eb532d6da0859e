// Retained widgets: components that hold what a screen shows (text, value, focus). The renderer
// draws the active tree every frame and feeds clicks and edits back; logic never draws.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace kampus::ui {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
        return {float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f, alpha};
    }
    bool operator==(const Color&) const = default;
};

// Where a widget sits, in reference pixels of a 1280 x 720 canvas, relative to the parent widget's
// box. `anchor` picks the parent corner or centre the offset starts from.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

struct RectBox {
    float x = 0, y = 0, w = 100, h = 30;
    Anchor anchor = Anchor::TopLeft;
};

class Widget : public Component {
public:
    RectBox rect;
};

// The root of a screen (or of a name tag in the world when `worldSpace`). Higher sortOrder draws on top.
// A world-space canvas shrinks with distance; the limits (window pixels per reference pixel at
// 1280 x 720, 0 for none) keep it readable far away and modest close up. Its rect's anchor is the
// point of the box that sits on the object: Bottom or Center.
class Canvas : public Widget {
public:
    int sortOrder = 0;
    bool worldSpace = false;
    float worldPixelsPerUnit = 100;
    float minWorldScale = 0;
    float maxWorldScale = 0;
};

class Button;

// A box with a background colour; most screens are panels of panels. A panel that holds a form
// names its primary button: Enter in any of the form's fields presses it. A modal panel, while
// shown, hides the screens of lower sort order, so that nothing of them shows through or beside it.
class Panel : public Widget {
public:
    Color color = Color::rgb(0x202a3a, 0.92f);
    bool blocksInput = true;
    bool modal = false;
    // Children are cut off at the panel's edges (a picture zoomed larger than its room).
    bool clipsChildren = false;
    Button* submitButton = nullptr;
};

// The form a widget belongs to: its nearest panel, or its canvas when no panel holds it.
const GameObject* formOf(const Component& c);

// True when the widget's object is shown and the widget may take input.
bool isShown(const Component& c);

}  // namespace kampus::ui
