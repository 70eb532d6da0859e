// The lecturers' writes of the class screen and the dialogs around them. A write the server refuses
// is shown as refused and never handled as done: a refusal shown as success would leave the
// lecturer believing it worked.
#include "core/NotificationSystem.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/ServerRefusal.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"

namespace kampus {

void KelasManager::postWrite(const char* file, const Form& form, Write write) {
    showLoading(true);
    auto showRefusal = [this, write](const protocol::ServerResponds& answer) {
        notify(write.refusedTitle, write.refusedMessage.empty() ? answer.message : write.refusedMessage);
    };
    Api::Post<protocol::ServerResponds>(endpoint(file), form)
        .Then(
            *this,
            [this, write, showRefusal](const protocol::ServerResponds& answer) {
                showLoading(false);
                if (lms::IsRefusal(answer)) showRefusal(answer);
                else if (write.accepted) write.accepted(answer);
            },
            [this, write, showRefusal](const HttpError& e) {
                showLoading(false);
                if (auto answer = lms::RefusalIn(e)) {
                    showRefusal(*answer);
                    return;
                }
                if (write.failed) write.failed(e);
                else Log::Warn("eror create keas:" + e.message);
            });
}

void KelasManager::notify(const std::string& title, const std::string& message) {
    if (NotificationSystem* n = NotificationSystem::instance.of(engine())) n->ShowPopUpDialog(title, message);
}

void KelasManager::confirm(std::function<void()> action, const std::string& title, const std::string& message) {
    if (NotificationSystem* n = NotificationSystem::instance.of(engine()))
        n->ShowConfirmDialog(std::move(action), title, message);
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
