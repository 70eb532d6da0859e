/*
 * Shows the panel and overwrites its texts; messages are not queued, so a new one replaces the
 * last.
 */
#include "core/NotificationSystem2.h"

namespace kampus {

void NotificationSystem2::ShowPopUpDialog(const std::string& Title, const std::string& Message) {
    if (panel) panel->SetActive(true);
    if (ttitlePopup) ttitlePopup->text = Title;
    if (tmessagePoup) tmessagePoup->text = Message;
}

}  // namespace kampus
