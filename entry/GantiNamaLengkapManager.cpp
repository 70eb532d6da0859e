/*
 * Checks the name-change form, hands it to the session service and shows the answer, which comes
 * back through an event subscribed in Awake. The requested name is held in lastfullname between
 * the two steps.
 */
#include "entry/GantiNamaLengkapManager.h"

#include "entry/FormText.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"

namespace kampus {

using entry::showInfo;
using entry::textOf;

void GantiNamaLengkapManager::Awake() {
    auth_ = AuthManager::instance.of(engine());
    if (!auth_) {
        Log::Warn("GantiNamaLengkapManager: no session service in the scene");
        return;
    }
    handle_ = auth_->onUserChangefullname.Subscribe([this](const auto& r) { OnChangeFullname(r); }, lifetime());
}

void GantiNamaLengkapManager::OnDestroy() {
    // The pointer is compared with the registered service first, because auth_ may point to a
    // service that is already gone.
    if (auth_ && AuthManager::instance.of(engine()) == auth_) auth_->onUserChangefullname.Unsubscribe(handle_);
}

void GantiNamaLengkapManager::ChangeFullname() {
    if (textOf(tEmailChangeFullname).empty()) return showInfo(tInfoChangeFullname, "Masukan Email!");
    if (textOf(tPasswordChangeFullname).empty()) return showInfo(tInfoChangeFullname, "Enter Password!");
    if (textOf(tnamalengkapChangeFullname).empty()) return showInfo(tInfoChangeFullname, "Masukan Nama Lengkap!");
    // Kept apart from the field, whose text may have been edited by the time the answer arrives.
    lastfullname = textOf(tnamalengkapChangeFullname);
    if (auth_) auth_->ChangeFullname(textOf(tEmailChangeFullname), textOf(tPasswordChangeFullname), lastfullname);
}

void GantiNamaLengkapManager::OnChangeFullname(const AuthManager::ServerResponds& answer) {
    if (answer.result == protocol::kFailed) {
        showInfo(tInfoChangeFullname, "Password Salah!");
    } else {
        if (changepanel) changepanel->SetActive(false);
        if (okepanel) okepanel->SetActive(true);
        // Escaped so that markup typed into the name shows as plain text, while the <br> still
        // breaks the line.
        if (okedesc) okedesc->text = "Nama Lengkap Diganti Ke<br>" + ui::escapeRichText(lastfullname);
    }
    Log::Info(answer.result + " " + answer.message);
}

}  // namespace kampus
