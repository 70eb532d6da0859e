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
    // Raised when the pointer goes down on the button and when it lets go (or the button goes away
    // while held): buttons that act while held (run, jump on a touch screen) listen to these.
    Event<> onPointerDown;
    Event<> onPointerUp;

    // Raises onClick when the button is shown and interactable; returns whether it did.
    bool Click();
    // What pressing and letting go do (tests press and hold buttons with these).
    void PointerDown();
    void PointerUp();
    bool held() const { return held_; }

protected:
    void OnDisable() override { PointerUp(); }

private:
    bool held_ = false;
};

}  // namespace kampus::ui
