#include "platform/ui/InputField.h"

namespace kampus::ui {

void InputField::SetTextFromUser(const std::string& value) {
    if (!interactable) return;
    std::string v = value;
    if (characterLimit > 0 && int(v.size()) > characterLimit) v.resize(std::size_t(characterLimit));
    if (v == text) return;
    text = v;
    onValueChanged.Invoke(text);
}

}  // namespace kampus::ui
