// Small helpers the entry forms share: reading a field that may be missing, and showing a status line.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kampus::entry {

// The field's text; the empty text for a field the scene did not wire.
inline const std::string& textOf(const ui::InputField* field) {
    static const std::string none;
    return field ? field->text : none;
}

// A status line is shown by making it visible and setting its text.
inline void showInfo(ui::Text* line, const std::string& message) {
    if (!line) return;
    line->gameObject().SetActive(true);
    line->text = message;
}

inline void setShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace kampus::entry
