// A single- or multi-line text field. Password fields are masked when drawn and never copied out;
// Enter submits the field (the renderer calls Submit) and Tab moves the focus through the fields of
// the same form in screen order, top to bottom and left to right.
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
    int characterLimit = 0;  // bytes of UTF-8 kept (whole characters only); 0: none
    bool focused = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    // Changes the text as a user edit would (limit applied, onValueChanged raised).
    void SetTextFromUser(const std::string& value);
    // Enter in the field: raises onSubmit, then presses the primary button of the field's form.
    void Submit();
};

}  // namespace kampus::ui
