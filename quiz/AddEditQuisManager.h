// The question form's option picture buttons: when the form opens for adding or for a question, each
// button is hidden and then shows itself as that question's options call for.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "protocol/Quiz.h"

namespace kampus {

class ButtonOpsiImageQuizManageHelper;

class AddEditQuisManager : public Component {
public:
    std::vector<ButtonOpsiImageQuizManageHelper*> buttonOpsiImageQuizManageHelpers;

    // `soalJawabanQuis`: the question edited, or null when adding.
    void Init(const protocol::SoalJawabanQuis* soalJawabanQuis, bool isAdd, std::int32_t indextemp);
};

}  // namespace kampus
