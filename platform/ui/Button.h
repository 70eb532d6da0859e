// A push button. Click() is what a press does: a test presses buttons with it.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace kampus::ui {

class Button : public Widget {
public:
    std::string label;
    Color color = Color::rgb(0x2f6fb3);
    Color labelColor = Color::rgb(0xffffff);
    float fontSize = 18;
    bool interactable = true;
    Event<> onClick;

    // Raises onClick when the button is shown and interactable; returns whether it did.
    bool Click();
};

}  // namespace kampus::ui
