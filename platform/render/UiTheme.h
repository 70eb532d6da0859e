// The look of the screens: the fonts the widgets are drawn with (a clear sans-serif baked at two
// sizes, regular and bold, falling back to ImGui's own font) and a dark theme.
#pragma once

#include <imgui.h>

namespace kampus::render {

struct UiFonts {
    // [0] for text up to kLargeFrom pixels, [1] above; bold may equal regular (then bold is faked).
    ImFont* regular[2] = {nullptr, nullptr};
    ImFont* bold[2] = {nullptr, nullptr};
    bool hasBold = false;
    static constexpr float kLargeFrom = 30;

    ImFont* pick(float pixels, bool wantBold) const;
};

// Adds the fonts to the current ImGui context's atlas (before the renderer uploads it).
UiFonts loadUiFonts();
// Colours and shapes of ImGui's controls for the current context.
void applyDarkTheme();

}  // namespace kampus::render
