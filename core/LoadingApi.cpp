/*
 * Switches the panels' active state and fills the pop-up text, skipping parts that are null, so a
 * scene may leave some out.
 */
#include "core/LoadingApi.h"

namespace kampus {

void LoadingApi::showLoading() {
    if (panel) panel->SetActive(true);
}

void LoadingApi::DisableLoading() {
    if (panel) panel->SetActive(false);
}

void LoadingApi::showPopupinfo(const std::string& message) {
    if (tinfotext) tinfotext->text = message;
    if (popuppanel) popuppanel->SetActive(true);
}

}  // namespace kampus
