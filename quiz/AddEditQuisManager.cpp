/*
 * Resets the option picture buttons of the question form and gives each the same question, mode
 * and index.
 */
#include "quiz/AddEditQuisManager.h"

#include "quiz/ButtonOpsiImageQuizManageHelper.h"

namespace kampus {

void AddEditQuisManager::Init(const protocol::SoalJawabanQuis* soalJawabanQuis, bool isAdd, std::int32_t indextemp) {
    // Hiding comes first because a button's Init may show it again.
    for (ButtonOpsiImageQuizManageHelper* button : buttonOpsiImageQuizManageHelpers)
        button->gameObject().SetActive(false);
    for (ButtonOpsiImageQuizManageHelper* button : buttonOpsiImageQuizManageHelpers)
        button->Init(indextemp, soalJawabanQuis, isAdd);
}

}  // namespace kampus
