// A lower bound on a numeric input: a number typed below `minimumValue` is replaced by it at once.
// Text that is not a 32-bit number is left as typed, without a word; the server judges it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"

namespace kampus {

class InputFieldMinimumINT : public Component {
public:
    ui::InputField* inputField = nullptr;  // the input of the same object
    std::int32_t minimumValue = 0;

    void OnChange(const std::string& value);

protected:
    // Takes the input and follows its edits the first time the object is enabled.
    void OnEnable() override;

private:
    bool listening_ = false;
};

}  // namespace kampus
