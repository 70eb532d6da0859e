// One painter per widget kind: each draws its widget into its box with ImGui and queues the widget
// events the user's action raises (clicks, new values, edits) on the context.
#pragma once

#include "platform/render/UiContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchArea.h"

namespace kampus::render {

void drawPanel(UiContext& ui, const ui::Panel& panel, const ScreenBox& box);
void drawTextWidget(UiContext& ui, const ui::Text& text, const ScreenBox& box);
void drawButton(UiContext& ui, ui::Button& button, const ScreenBox& box);
void drawImage(UiContext& ui, ui::Image& image, const ScreenBox& box);
void drawToggle(UiContext& ui, ui::Toggle& toggle, const ScreenBox& box);
void drawSlider(UiContext& ui, ui::Slider& slider, const ScreenBox& box);
void drawDropdown(UiContext& ui, ui::Dropdown& dropdown, const ScreenBox& box);
void drawInputField(UiContext& ui, ui::InputField& field, const ScreenBox& box);
void drawJoystick(UiContext& ui, ui::Joystick& stick, const ScreenBox& box);
// Draws nothing and takes no hit box: a drag over it is look input of the game, not a UI press.
void drawTouchArea(UiContext& ui, ui::TouchArea& area, const ScreenBox& box);

// Shared by the painters: the ImGui id scope of one widget, placed at its box.
class WidgetScope {
public:
    WidgetScope(const Component& widget, const ScreenBox& box);
    ~WidgetScope();
    WidgetScope(const WidgetScope&) = delete;
    WidgetScope& operator=(const WidgetScope&) = delete;
    ImGuiID id() const { return id_; }
    static constexpr const char* kIdSuffix = "###w";

private:
    ImGuiID id_;
};

// Frame padding that makes a control of font size `pixels` exactly `height` tall.
class FitFrame {
public:
    FitFrame(float height, float pixels, float scale);
    ~FitFrame();
    FitFrame(const FitFrame&) = delete;
    FitFrame& operator=(const FitFrame&) = delete;
};

inline constexpr float kControlFontSize = 18;  // reference pixels, for controls without their own size

}  // namespace kampus::render
