/*
 * Fills the font slots the widgets draw with and sets the style of ImGui's controls. loadUiFonts
 * takes font files from the system, or ImGui's built-in font where they can't be used, and
 * UiFonts::pick later chooses a slot by size and weight. Both setup functions work on the current
 * ImGui context, so one must exist first.
 */
#include "platform/render/UiTheme.h"

#include <filesystem>

namespace kampus::render {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Baked sizes: text is drawn at 18 px on a 720-line window and scales with the window, so one size
// for body text and one for titles keep glyphs sharp without a huge atlas.
constexpr float kBakedSizes[2] = {24, 48};

ImFont* addFont(const char* path, float size) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui asserts when it can't open a font file, so a missing file is caught before the call.
    if (std::filesystem::exists(path)) {
        if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, size)) return f;
    }
    ImFontConfig config;
    config.SizePixels = size;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace

ImFont* UiFonts::pick(float pixels, bool wantBold) const {
    // Exactly 30 pixels still uses the font baked at 24; anything above uses the one at 48.
    const int i = pixels > kLargeFrom ? 1 : 0;
    ImFont* f = wantBold && hasBold ? bold[i] : regular[i];
    // Slots are null until loadUiFonts has run; ImGui's current font stands in.
    return f ? f : ImGui::GetFont();
}

UiFonts loadUiFonts() {
    UiFonts fonts;
    // Bold needs the regular file too, or bold words would come from a different typeface than the
    // built-in font around them.
    const bool haveBold = std::filesystem::exists(kBoldFont) && std::filesystem::exists(kRegularFont);
    for (int i = 0; i < 2; ++i) {
        fonts.regular[i] = addFont(kRegularFont, kBakedSizes[i]);
        // Sharing the pointer avoids baking the same glyphs twice.
        fonts.bold[i] = haveBold ? addFont(kBoldFont, kBakedSizes[i]) : fonts.regular[i];
    }
    fonts.hasBold = haveBold;
    return fonts;
}

void applyDarkTheme() {
    // This sets every colour, so it must come before the changes below; colours not listed there
    // keep its values.
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowPadding = ImVec2(0, 0);
    s.WindowBorderSize = 0;
    s.ChildBorderSize = 0;
    s.PopupBorderSize = 1;
    s.FrameRounding = 6;
    s.GrabRounding = 6;
    s.PopupRounding = 6;
    s.ScrollbarRounding = 6;
    s.ScrollbarSize = 12;
    s.FrameBorderSize = 1;
    s.DisabledAlpha = 0.45f;
    ImVec4* c = s.Colors;
    c[ImGuiCol_Text] = ImVec4(0.93f, 0.95f, 0.98f, 1);
    c[ImGuiCol_TextDisabled] = ImVec4(0.55f, 0.60f, 0.68f, 1);
    c[ImGuiCol_FrameBg] = ImVec4(0.09f, 0.12f, 0.17f, 1);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.13f, 0.17f, 0.24f, 1);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.15f, 0.20f, 0.29f, 1);
    c[ImGuiCol_Border] = ImVec4(0.30f, 0.38f, 0.50f, 0.6f);
    c[ImGuiCol_PopupBg] = ImVec4(0.10f, 0.13f, 0.19f, 0.98f);
    c[ImGuiCol_CheckMark] = ImVec4(0.45f, 0.75f, 1.00f, 1);
    c[ImGuiCol_SliderGrab] = ImVec4(0.30f, 0.58f, 0.90f, 1);
    c[ImGuiCol_SliderGrabActive] = ImVec4(0.45f, 0.72f, 1.00f, 1);
    c[ImGuiCol_PlotHistogram] = ImVec4(0.20f, 0.62f, 0.40f, 1);  // the fill of progress bars
    // Dropdown rows use these three: one blue, more opaque when hovered and again when pressed.
    c[ImGuiCol_Header] = ImVec4(0.18f, 0.43f, 0.70f, 0.55f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.18f, 0.43f, 0.70f, 0.80f);
    c[ImGuiCol_HeaderActive] = ImVec4(0.18f, 0.43f, 0.70f, 1);
    c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0.15f);
    c[ImGuiCol_TextSelectedBg] = ImVec4(0.26f, 0.55f, 0.90f, 0.45f);
}

}  // namespace kampus::render
