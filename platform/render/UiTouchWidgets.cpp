// Painters of the touch controls. Both take the pointer through an invisible ImGui button, so a
// finger (which SDL also reports as the mouse) and the desktop mouse drive them alike; positions go
// to the widget in reference pixels of its box.
#include <algorithm>

#include "platform/render/UiWidgets.h"

namespace kampus::render {
namespace {

// Feeds press, drag and release of the item just submitted to `widget`, after the tree is drawn.
template <class W>
void feedPointer(UiContext& ui, W& widget, const ScreenBox& box) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const float x = (mouse.x - box.x) / ui.scale, y = (mouse.y - box.y) / ui.scale;
    if (ImGui::IsItemActivated())
        ui.later(widget, [&widget, x, y] { widget.PointerDown(x, y); });
    else if (ImGui::IsItemActive())
        ui.later(widget, [&widget, x, y] { widget.PointerMove(x, y); });
    if (ImGui::IsItemDeactivated()) ui.later(widget, [&widget] { widget.PointerUp(); });
}

}  // namespace

void drawJoystick(UiContext& ui, ui::Joystick& stick, const ScreenBox& box) {
    WidgetScope scope(stick, box);
    MouseShield shield(ui, stick, box, scope.id());
    if (box.w <= 0 || box.h <= 0) return;
    ImGui::BeginDisabled(!stick.interactable);
    ImGui::InvisibleButton(WidgetScope::kIdSuffix, ImVec2(box.w, box.h));
    feedPointer(ui, stick, box);
    ImGui::EndDisabled();

    ImDrawList& list = *ImGui::GetWindowDrawList();
    const float reach = std::min(box.w, box.h) / 2;
    const ImVec2 centre(box.x + box.w / 2, box.y + box.h / 2);
    list.AddCircleFilled(centre, reach, toImColor(stick.baseColor), 48);
    const ImVec2 knob(centre.x + stick.Horizontal() * reach, centre.y - stick.Vertical() * reach);
    list.AddCircleFilled(knob, reach * 0.4f, toImColor(stick.knobColor), 32);
    ui.recordHit(stick, box);
}

void drawTouchArea(UiContext& ui, ui::TouchArea& area, const ScreenBox& box) {
    WidgetScope scope(area, box);
    MouseShield shield(ui, area, box, scope.id());
    if (box.w <= 0 || box.h <= 0) return;
    ImGui::InvisibleButton(WidgetScope::kIdSuffix, ImVec2(box.w, box.h));
    feedPointer(ui, area, box);
}

}  // namespace kampus::render
