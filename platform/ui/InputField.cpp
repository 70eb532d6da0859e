#include "platform/ui/InputField.h"

#include "platform/ui/Button.h"

namespace kampus::ui {

void InputField::SetTextFromUser(const std::string& value) {
    if (!interactable) return;
    std::string v = value;
    if (characterLimit > 0 && int(v.size()) > characterLimit) v.resize(std::size_t(characterLimit));
    if (v == text) return;
    text = v;
    onValueChanged.Invoke(text);
}

void InputField::Submit() {
    if (!interactable || !isShown(*this)) return;
    onSubmit.Invoke(text);
    // The handler may have closed the form; the button then stays unpressed (Click checks).
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* panel = o->GetComponent<Panel>(); panel && panel->submitButton) {
            panel->submitButton->Click();
            return;
        }
}

}  // namespace kampus::ui
