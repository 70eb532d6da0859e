/*
 * Raises a button's events; `held_` blocks repeated downs and lets the release be reported even if
 * `interactable` was cleared meanwhile.
 */
#include "platform/ui/Button.h"

namespace kampus::ui {

bool Button::Click() {
    if (!interactable || !isShown(*this)) return false;
    onClick.Invoke();
    return true;
}

void Button::PointerDown() {
    if (held_ || !interactable || !isShown(*this)) return;
    held_ = true;
    onPointerDown.Invoke();
}

void Button::PointerUp() {
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

}  // namespace kampus::ui
