/*
 * Draws the widgets through ImGui, which is given every control anew each frame. The interactive
 * painters share a pattern: a WidgetScope sets the ID and position, a MouseShield is built from
 * that ID, the control is submitted, and the box is reported with recordHit. Input does not change
 * a widget during drawing: the painters hand callbacks to ui.later, with new values captured by
 * copy. Font, style and disabled states are stacks in ImGui, so each push needs its pop on every
 * path.
 */
#include "platform/render/UiWidgets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/render/UiText.h"

namespace kampus::render {
namespace {

// Factors above 1 brighten and those below darken; channels stop at 1 (0.9 * 1.18 gives 1) and
// alpha is kept.
ImVec4 shade(const ui::Color& c, float factor) {
    return ImVec4(std::min(1.f, c.r * factor), std::min(1.f, c.g * factor), std::min(1.f, c.b * factor), c.a);
}

// ImGui formats slider values with printf: a label's own '%' must stay literal.
std::string escapePercent(const std::string& s) {
    std::string out;
    for (char ch : s) {
        out += ch;
        if (ch == '%') out += '%';
    }
    return out;
}

}  // namespace

WidgetScope::WidgetScope(const Component& widget, const ScreenBox& box) {
    // The widget's address is its identity, so two buttons with the same label don't share state.
    // GetID below must follow this push, because the result depends on the ID stack.
    ImGui::PushID(&widget);
    ImGui::SetCursorScreenPos(ImVec2(box.x, box.y));
    id_ = ImGui::GetID(kIdSuffix);
}

WidgetScope::~WidgetScope() { ImGui::PopID(); }

FitFrame::FitFrame(float height, float pixels, float scale) {
    // ImGui makes a framed control as tall as its font plus twice this padding: height 40 with
    // 18-pixel text gives 11, and 18 + 22 = 40. Text taller than the box gets no padding.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8 * scale, std::max(0.f, (height - pixels) / 2)));
}

FitFrame::~FitFrame() { ImGui::PopStyleVar(); }

void drawPanel(UiContext& ui, const ui::Panel& panel, const ScreenBox& box) {
    // A panel that stretches over its parent has square corners, so the parent doesn't show
    // through at them.
    const bool fillsParent = panel.rect.anchor == ui::Anchor::Stretch;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.x + box.w, box.y + box.h),
                                              toImColor(panel.color), fillsParent ? 0 : 6 * ui.scale);
    // A panel that doesn't block input is not recorded, so it is drawn without counting as a hit.
    if (panel.blocksInput) ui.recordHit(panel, box);
}

void drawTextWidget(UiContext& ui, const ui::Text& text, const ScreenBox& box) {
    TextStyle style;
    style.pixels = text.fontSize * ui.scale;
    style.color = text.color;
    style.align = text.align;
    style.rich = text.richText;
    style.wrap = text.wrap;
    drawText(*ImGui::GetWindowDrawList(), ui.fonts, text.text, style, box);
}

void drawButton(UiContext& ui, ui::Button& button, const ScreenBox& box) {
    WidgetScope scope(button, box);
    // The shield needs the scope's ID, so the scope comes first; being destroyed in reverse order,
    // it also outlasts the shield.
    MouseShield shield(ui, button, box, scope.id());
    const float px = button.fontSize * ui.scale;
    ui.pushFont(px);
    FitFrame frame(box.h, px, ui.scale);
    ImGui::PushStyleColor(ImGuiCol_Button, toImVec4(button.color));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, shade(button.color, 1.18f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, shade(button.color, 0.82f));
    ImGui::PushStyleColor(ImGuiCol_Text, toImVec4(button.labelColor));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.f);
    ImGui::BeginDisabled(!button.interactable);
    // ImGui reports the click when the button is released with the pointer still on it.
    if (ImGui::Button((button.label + WidgetScope::kIdSuffix).c_str(), ImVec2(box.w, box.h)))
        ui.later(button, [&button] { button.Click(); });
    // These queries refer to the last submitted item, so no other item may come between them and
    // the button. A release outside the button still gives PointerUp, but no Click.
    if (ImGui::IsItemActivated()) ui.later(button, [&button] { button.PointerDown(); });
    if (ImGui::IsItemDeactivated()) ui.later(button, [&button] { button.PointerUp(); });
    ImGui::EndDisabled();
    // Pops the border size alone; the padding beneath it on the stack goes when frame is
    // destroyed.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(4);
    ui.popFont();
    ui.recordHit(button, box);
}

void drawImage(UiContext& ui, ui::Image& image, const ScreenBox& box) {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // The object's scale grows the picture about its centre (a zoomed picture); clicks keep the box.
    const Vec3 zoom = image.gameObject().localScale;
    const float zw = box.w * zoom.x, zh = box.h * zoom.y;
    // A box 100 wide at x = 40 with zoom 1.5 is shown 150 wide from x = 15, so its centre stays at
    // 90.
    const ScreenBox shown{box.x + (box.w - zw) / 2, box.y + (box.h - zh) / 2, zw, zh};
    ImVec2 min(shown.x, shown.y), max(shown.x + shown.w, shown.y + shown.h);
    const PixelImage* picture = image.texture.empty() ? nullptr : ui.textures.find(image.texture);
    // Without a picture or a texture for it, the image is drawn as a plain rectangle in its
    // colour.
    const unsigned texture = picture ? ui.textures.glTexture(image.texture) : 0;
    if (texture) {
        if (image.preserveAspect && picture->width > 0 && picture->height > 0 && shown.w > 0 && shown.h > 0) {
            // The smaller ratio shows the whole picture: 200 x 100 in a 100 x 100 box gives 0.5,
            // so 100 x 50 with 25 pixels free above and below.
            const float fit = std::min(shown.w / float(picture->width), shown.h / float(picture->height));
            const float w = float(picture->width) * fit, h = float(picture->height) * fit;
            min = ImVec2(shown.x + (shown.w - w) / 2, shown.y + (shown.h - h) / 2);
            max = ImVec2(min.x + w, min.y + h);
        }
        list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), min, max, ImVec2(0, 0),
                      ImVec2(1, 1), toImColor(image.color));
    } else {
        list.AddRectFilled(min, max, toImColor(image.color));
    }
    // An image without listeners takes no clicks and is not recorded as a hit.
    if (image.onClick.empty()) return;
    WidgetScope scope(image, box);
    MouseShield shield(ui, image, box, scope.id());
    // ImGui asserts on an invisible button of zero size, hence at least one pixel each way.
    if (ImGui::InvisibleButton(WidgetScope::kIdSuffix, ImVec2(std::max(1.f, box.w), std::max(1.f, box.h))))
        ui.later(image, [&image] { image.onClick.Invoke(); });
    ui.recordHit(image, box);
}

void drawToggle(UiContext& ui, ui::Toggle& toggle, const ScreenBox& box) {
    WidgetScope scope(toggle, box);
    MouseShield shield(ui, toggle, box, scope.id());
    const float px = kControlFontSize * ui.scale;
    ui.pushFont(px);
    // The tick square is as tall as the frame, so the cap at 1.6 times the font size keeps it from
    // growing with a tall box.
    FitFrame frame(std::min(box.h, px * 1.6f), px, ui.scale);
    ImGui::BeginDisabled(!toggle.interactable);
    // ImGui flips this copy; the toggle itself changes when the queued SetIsOn runs.
    bool on = toggle.isOn;
    if (ImGui::Checkbox((toggle.label + WidgetScope::kIdSuffix).c_str(), &on))
        ui.later(toggle, [&toggle, on] { toggle.SetIsOn(on); });
    ImGui::EndDisabled();
    ui.popFont();
    ui.recordHit(toggle, box);
}

void drawSlider(UiContext& ui, ui::Slider& slider, const ScreenBox& box) {
    WidgetScope scope(slider, box);
    MouseShield shield(ui, slider, box, scope.id());
    const float px = kControlFontSize * ui.scale;
    ui.pushFont(px);
    FitFrame frame(box.h, px, ui.scale);
    float value = slider.value;
    // The label becomes part of the format: "50%" with whole numbers gives "50%%: %.0f", shown as
    // "50%: 7" for a value of 7.
    const std::string format =
        (slider.label.empty() ? std::string() : escapePercent(slider.label) + ": ") + (slider.wholeNumbers ? "%.0f" : "%.2f");
    // A slider nobody can move shows a measure (progress): a filled bar, not a handle to drag.
    if (!slider.interactable) {
        const float span = slider.maxValue - slider.minValue;
        // An empty or reversed range would divide by zero or flip the bar, so it shows as empty.
        const float fraction = span > 0 ? std::clamp((value - slider.minValue) / span, 0.f, 1.f) : 0.f;
        char overlay[96];
        // A long label is cut to the buffer, which can cost the value at its end.
        std::snprintf(overlay, sizeof overlay, format.c_str(), double(value));
        // Height 0 means the frame height, which FitFrame has matched to the box.
        ImGui::ProgressBar(fraction, ImVec2(box.w, 0), overlay);
        // This early return must pop the font itself; the scope, shield and frame clean up on
        // their own.
        ui.popFont();
        ui.recordHit(slider, box);
        return;
    }
    ImGui::SetNextItemWidth(box.w);
    if (ImGui::SliderFloat(WidgetScope::kIdSuffix, &value, slider.minValue, slider.maxValue, format.c_str()))
        ui.later(slider, [&slider, value] { slider.SetValue(value); });
    ui.popFont();
    ui.recordHit(slider, box);
}

void drawDropdown(UiContext& ui, ui::Dropdown& dropdown, const ScreenBox& box) {
    WidgetScope scope(dropdown, box);
    MouseShield shield(ui, dropdown, box, scope.id());
    const float px = kControlFontSize * ui.scale;
    ui.pushFont(px);
    FitFrame frame(box.h, px, ui.scale);
    ImGui::BeginDisabled(!dropdown.interactable);
    ImGui::SetNextItemWidth(box.w);
    // EndCombo may be called only when BeginCombo returned true, that is, while the list is open.
    if (ImGui::BeginCombo(WidgetScope::kIdSuffix, dropdown.selectedText().c_str())) {
        ImGui::SetWindowFontScale(px / ImGui::GetFont()->FontSize);  // the list is a window of its own
        for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
            // The index as ID keeps options with equal text apart.
            ImGui::PushID(int(i));
            const int index = int(i);
            // Choosing the option already selected queues SetValue as well; a value outside the
            // list highlights no row.
            if (ImGui::Selectable(dropdown.options[i].c_str(), index == dropdown.value))
                ui.later(dropdown, [&dropdown, index] { dropdown.SetValue(index); });
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
    ui.popFont();
    ui.recordHit(dropdown, box);
}

}  // namespace kampus::render
