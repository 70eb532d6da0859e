// Small builders the scenes use to lay out their screens: each makes a child object with one
// widget, placed in reference pixels of the 1280 x 720 canvas relative to its parent widget.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace kampus::scenes {

// A screen root: a canvas filling the window.
ui::Canvas& MakeCanvas(GameObject& parent, const std::string& name, int sortOrder = 0);
ui::Panel& MakePanel(GameObject& parent, const std::string& name, ui::RectBox rect,
                     ui::Color color = ui::Color::rgb(0x1d2636, 0.94f));
ui::Text& MakeText(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& text,
                   float fontSize = 18, ui::TextAlign align = ui::TextAlign::Left);
ui::InputField& MakeInput(GameObject& parent, const std::string& name, ui::RectBox rect,
                          const std::string& placeholder, bool password = false);
ui::Button& MakeButton(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       ui::Color color = ui::Color::rgb(0x2f6fb3));
ui::Image& MakeImage(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& texture,
                     ui::Color color = ui::Color::rgb(0xffffff));
ui::Slider& MakeSlider(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       float minValue, float maxValue, float value);
ui::Toggle& MakeToggle(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label);
ui::Dropdown& MakeDropdown(GameObject& parent, const std::string& name, ui::RectBox rect,
                           std::vector<std::string> options);

// Binds a button to a member operation of a component; the binding ends with the component.
template <class C>
void OnClick(ui::Button& button, C& target, void (C::*op)()) {
    button.onClick.Subscribe([&target, op] { (target.*op)(); }, target.lifetime());
}

// Shorthand for centred boxes.
inline ui::RectBox Centered(float x, float y, float w, float h) { return {x, y, w, h, ui::Anchor::Center}; }
inline ui::RectBox At(float x, float y, float w, float h) { return {x, y, w, h, ui::Anchor::TopLeft}; }
inline ui::RectBox Fill() { return {0, 0, 0, 0, ui::Anchor::Stretch}; }

}  // namespace kampus::scenes
