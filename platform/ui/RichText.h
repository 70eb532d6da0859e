// The rich-text tags screens use: <br> breaks a line, <b>…</b> is bold, <color=NAME|#RRGGBB>…</color>
// colours, <noparse>…</noparse> shows its content as typed. Unknown tags are kept as text, so a stray
// "<" in a message shows as typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"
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
// Wraps text that users typed (a name) so that, placed inside rich text, it shows exactly as typed:
// no tag in it is interpreted, not even a closing </noparse>.
std::string escapeRichText(std::string_view text);
// What a text widget shows, without styling: its text, with the tags taken out when it is rich.
std::string shownText(const Text& widget);
// Named colours of the tags (green, red, …) or #RRGGBB / #RRGGBBAA.
std::optional<Color> parseColor(std::string_view value);

}  // namespace kampus::ui
