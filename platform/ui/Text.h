// A line or block of text. Rich-text tags (<br>, <b>, <color=…>) are interpreted when drawn.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace kampus::ui {

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
public:
    std::string text;
    float fontSize = 18;
    Color color = Color::rgb(0xffffff);
    TextAlign align = TextAlign::Left;
    bool richText = true;
    bool wrap = true;
};

}  // namespace kampus::ui
