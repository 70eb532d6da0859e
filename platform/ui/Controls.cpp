/*
 * Setters store the new value before raising its event and stay silent when nothing changes.
 */
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cmath>

namespace kampus::ui {

void Dropdown::SetValue(int v) {
    if (options.empty()) return;
    v = std::clamp(v, 0, int(options.size()) - 1);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

std::string Dropdown::selectedText() const {
    // SetValueWithoutNotify stores unchecked, so `value` may lie outside the options; the text is
    // then empty.
    return value >= 0 && std::size_t(value) < options.size() ? options[std::size_t(value)] : std::string();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    // Switching the others off passes false, which skips this branch, so the calls go no deeper.
    // Their events come before this toggle's own.
    if (on && group)
        for (Toggle* other : group->toggles)
            if (other != this) other->SetIsOn(false);
    onValueChanged.Invoke(isOn);
}

void ToggleGroup::Add(Toggle& toggle) {
    toggle.group = this;
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.push_back(&toggle);
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : toggles) t->SetIsOn(false);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

}  // namespace kampus::ui
