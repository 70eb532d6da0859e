// A single- or multi-line text field. Password fields are masked when drawn; Enter raises onSubmit
// and Tab moves the focus to the next field of the same screen (the renderer does both).
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace kampus::ui {

class InputField : public Widget {
public:
    enum class ContentType { Standard, Password, Email, Integer };

    std::string text;
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    bool interactable = true;
    int characterLimit = 0;  // 0: none
    bool focused = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    // Changes the text as a user edit would (limit applied, onValueChanged raised).
    void SetTextFromUser(const std::string& value);
    // Enter in the field.
    void Submit() { onSubmit.Invoke(text); }
};

}  // namespace kampus::ui
