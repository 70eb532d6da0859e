#include "platform/ui/InputField.h"

#include "platform/ui/Button.h"

namespace kampus::ui {

void InputField::SetTextFromUser(const std::string& value) {
    if (!interactable) return;
    std::string v = value;
    if (characterLimit > 0 && int(v.size()) > characterLimit) {
        // The limit is in bytes, as the text box's buffer is; cut before a character, never inside one.
        std::size_t end = std::size_t(characterLimit);
        while (end > 0 && (static_cast<unsigned char>(v[end]) & 0xC0) == 0x80) --end;
        v.resize(end);
    }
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
