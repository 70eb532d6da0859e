#include "platform/ui/Button.h"

namespace kampus::ui {

bool Button::Click() {
    if (!interactable || !isShown(*this)) return false;
    onClick.Invoke();
    return true;
}

}  // namespace kampus::ui
