/*
 * Subscribes to the input once, guarded by `listening_` because OnEnable can run again, and checks
 * the edits from then on.
 */
#include "quiz/InputFieldMinimumINT.h"

#include <charconv>

namespace kampus {

void InputFieldMinimumINT::OnEnable() {
    if (listening_) return;
    if (!inputField) inputField = gameObject().GetComponent<ui::InputField>();
    if (!inputField) return;
    listening_ = true;
    inputField->onValueChanged.Subscribe([this](const std::string& value) { OnChange(value); }, lifetime());
}

void InputFieldMinimumINT::OnChange(const std::string& value) {
    std::int32_t number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // Only the whole text as one number counts: "12abc" and "99999999999" stay as typed.
    if (error != std::errc() || stop != end || value.empty()) return;
    // A number equal to the minimum passes, so a change event raised by this write would end here.
    // With a minimum of 5, "3" becomes "5".
    if (number < minimumValue && inputField) inputField->text = std::to_string(minimumValue);
}

}  // namespace kampus
