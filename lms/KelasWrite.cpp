// The class screen's writes and dialogs go through the lecturers' one write path (PostWrite.h).
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/PostWrite.h"

namespace kampus {

void KelasManager::postWrite(const char* file, const Form& form, Write write) {
    lms::PostWrite(*this, endpoint(file), form, std::move(write));
}

void KelasManager::notify(const std::string& title, const std::string& message) {
    lms::Notify(engine(), title, message);
}

void KelasManager::confirm(std::function<void()> action, const std::string& title, const std::string& message) {
    lms::Confirm(engine(), std::move(action), title, message);
}

// The subject and module forms: within the panel's second child, the second child is the title and
// the seventh and eighth the create and save buttons.
void KelasManager::showForm(GameObject* panel, const std::string& title, bool adding) {
    lms::Show(panel, true);
    lms::SetPartText(panel, {1, 1}, title);
    lms::SetPartActive(panel, {1, 6}, adding);
    lms::SetPartActive(panel, {1, 7}, !adding);
}

}  // namespace kampus
