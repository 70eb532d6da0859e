/*
 * Creates the widgets that scenes lay out on their screens. Each public function goes through one
 * private template, which adds a named child to the parent, puts the widget on it and sets its
 * rectangle; the function then fills in the fields of its own kind. The result is a reference to
 * the widget, not to its object, so callers can go on wiring it.
 */
#include "scenes/UiBuild.h"

namespace kampus::scenes {
namespace {
// W must be a component that needs no constructor arguments and has a rect field. The reference is
// good only while the new child keeps its widget.
template <class W>
W& make(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& w = parent.AddChild(name).AddComponent<W>();
    w.rect = rect;
    return w;
}
}  // namespace

ui::Canvas& MakeCanvas(GameObject& parent, const std::string& name, int sortOrder) {
    auto& c = make<ui::Canvas>(parent, name, Fill());
    c.sortOrder = sortOrder;
    return c;
}

ui::Panel& MakePanel(GameObject& parent, const std::string& name, ui::RectBox rect, ui::Color color) {
    auto& p = make<ui::Panel>(parent, name, rect);
    p.color = color;
    return p;
}

ui::Text& MakeText(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& text,
                   float fontSize, ui::TextAlign align) {
    auto& t = make<ui::Text>(parent, name, rect);
    t.text = text;
    t.fontSize = fontSize;
    t.align = align;
    return t;
}

ui::InputField& MakeInput(GameObject& parent, const std::string& name, ui::RectBox rect,
                          const std::string& placeholder, bool password) {
    auto& f = make<ui::InputField>(parent, name, rect);
    f.placeholder = placeholder;
    // Without the flag the field keeps the widget's own default content type.
    if (password) f.contentType = ui::InputField::ContentType::Password;
    return f;
}

ui::Button& MakeButton(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       ui::Color color) {
    auto& b = make<ui::Button>(parent, name, rect);
    b.label = label;
    b.color = color;
    return b;
}

ui::Image& MakeImage(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& texture,
                     ui::Color color) {
    auto& i = make<ui::Image>(parent, name, rect);
    i.texture = texture;
    i.color = color;
    return i;
}

ui::Slider& MakeSlider(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       float minValue, float maxValue, float value) {
    auto& s = make<ui::Slider>(parent, name, rect);
    s.label = label;
    s.minValue = minValue;
    s.maxValue = maxValue;
    // Nothing here checks the value against the two bounds, so callers should pass one within
    // them.
    s.value = value;
    return s;
}

ui::Toggle& MakeToggle(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label) {
    auto& t = make<ui::Toggle>(parent, name, rect);
    t.label = label;
    return t;
}

ui::Dropdown& MakeDropdown(GameObject& parent, const std::string& name, ui::RectBox rect,
                           std::vector<std::string> options) {
    auto& d = make<ui::Dropdown>(parent, name, rect);
    // The list came in by value, so moving it saves a second copy and leaves the caller's own list
    // unchanged.
    d.options = std::move(options);
    return d;
}

}  // namespace kampus::scenes
