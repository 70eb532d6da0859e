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

class Toggle : public Widget {
public:
    std::string label;
    bool isOn = false;
    bool interactable = true;
    Event<bool> onValueChanged;

    void SetIsOn(bool on);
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
