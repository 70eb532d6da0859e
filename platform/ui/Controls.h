// Value widgets: a dropdown of options, an on/off toggle and a slider. Setting the value from code
// raises the change event as a user change would, unless it is set through the *WithoutNotify form.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace kampus::ui {

class Dropdown : public Widget {
public:
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    Event<int> onValueChanged;

    void SetValue(int v);
    void SetValueWithoutNotify(int v) { value = v; }
    std::string selectedText() const;
};

class ToggleGroup;

class Toggle : public Widget {
public:
    std::string label;
    bool isOn = false;
    bool interactable = true;
    ToggleGroup* group = nullptr;  // switching this on switches the group's others off
    Event<bool> onValueChanged;

    void SetIsOn(bool on);
};

// Toggles of which at most one is on (none, too: a group can be switched off entirely from code or
// by switching its one toggle off). The group and its toggles live and go together, as on one card.
class ToggleGroup : public Component {
public:
    std::vector<Toggle*> toggles;

    void Add(Toggle& toggle);
    void SetAllTogglesOff();
};

class Slider : public Widget {
public:
    std::string label;
    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    void SetValue(float v);
};

}  // namespace kampus::ui
