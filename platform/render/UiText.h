// Drawing of rich text (<br>, <b>, <color=…>) into a box: spans are wrapped at spaces to the box
// width and each row is aligned; bold without a bold font is drawn twice, one pixel apart.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/render/UiLayout.h"
#include "platform/render/UiTheme.h"
#include "platform/ui/Text.h"

namespace kampus::render {

struct TextStyle {
    float pixels = 18;  // font size on the window
    ui::Color color;
    ui::TextAlign align = ui::TextAlign::Left;
    bool rich = true;
    bool wrap = true;
};

void drawText(ImDrawList& list, const UiFonts& fonts, const std::string& text, const TextStyle& style, const ScreenBox& box);

}  // namespace kampus::render
