/*
 * Both dialogs go through one helper that activates a panel and fills its two texts, skipping null
 * parts. A confirmation also stores its action for Confirm to run later.
 */
#include "core/NotificationSystem.h"

namespace kampus {
namespace {
void show(GameObject* panel, ui::Text* title, ui::Text* message, const std::string& t, const std::string& m) {
    if (panel) panel->SetActive(true);
    if (title) title->text = t;
    if (message) message->text = m;
}
}  // namespace

void NotificationSystem::ShowPopUpDialog(const std::string& Title, const std::string& Message) {
    show(panel, ttitlePopup, tmessagePoup, Title, Message);
}

void NotificationSystem::ShowConfirmDialog(std::function<void()> action, const std::string& Title,
                                           const std::string& Message) {
    // Replaces the action of an earlier dialog, since both dialogs share the one panel and button.
    onConfirm = std::move(action);
    show(confirmPanel, ttitleConfirm, tmessageConfirm, Title, Message);
}

void NotificationSystem::Confirm() {
    // Calling an empty std::function throws, and the button may be pressed before an action was
    // given.
    if (onConfirm) {
        auto action = onConfirm;  // the action may replace onConfirm while it runs
        action();
    }
}

}  // namespace kampus
