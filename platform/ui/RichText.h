// The rich-text tags screens use: <br> breaks a line, <b>…</b> is bold, <color=NAME|#RRGGBB>…</color>
// colours. Unknown tags are kept as text, so a stray "<" in a message shows as typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Widget.h"

namespace kampus::ui {

struct TextSpan {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the widget's colour
    bool operator==(const TextSpan&) const = default;
};

using TextLine = std::vector<TextSpan>;

// Splits into lines (at <br> and at newline characters) of styled spans.
std::vector<TextLine> parseRichText(std::string_view text);
// The text without tags, lines joined by '\n'.
std::string plainText(std::string_view text);
// Named colours of the tags (green, red, …) or #RRGGBB / #RRGGBBAA.
std::optional<Color> parseColor(std::string_view value);

}  // namespace kampus::ui
