/*
 * Posts a form and sends the reply one of three ways: accepted, refused or failed. A refusal can
 * come as an ordinary answer or in the body of an HTTP error, and both end in the same dialog. The
 * loading indicator is switched off before a callback runs, so one that the callback switches on
 * stays on.
 */
#include "lms/PostWrite.h"

#include "core/NotificationSystem.h"
#include "lms/LoadingIndicator.h"
#include "lms/ServerRefusal.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"

namespace kampus::lms {

void PostWrite(const Component& owner, const std::string& uri, const Form& form, Write write) {
    const Engine& engine = owner.engine();
    ShowLoading(engine, true);
    // Holds its own copy of `write`, because the answer arrives after PostWrite has returned.
    auto showRefusal = [&engine, write](const protocol::ServerResponds& answer) {
        Notify(engine, write.refusedTitle, write.refusedMessage.empty() ? answer.message : write.refusedMessage);
    };
    Api::Post<protocol::ServerResponds>(uri, form)
        .Then(
            owner,
            [&engine, write, showRefusal](const protocol::ServerResponds& answer) {
                ShowLoading(engine, false);
                if (IsRefusal(answer)) showRefusal(answer);
                else if (write.accepted) write.accepted(answer);
            },
            [&engine, write, showRefusal](const HttpError& e) {
                ShowLoading(engine, false);
                // The error body is checked for a refusal first, so `failed` gets just the errors
                // that carry none.
                if (auto answer = RefusalIn(e)) {
                    showRefusal(*answer);
                    return;
                }
                if (write.failed) write.failed(e);
                else Log::Warn("eror create keas:" + e.message);
            });
}

void Notify(const Engine& engine, const std::string& title, const std::string& message) {
    if (NotificationSystem* n = NotificationSystem::instance.of(engine)) n->ShowPopUpDialog(title, message);
}

void Confirm(const Engine& engine, std::function<void()> action, const std::string& title,
             const std::string& message) {
    if (NotificationSystem* n = NotificationSystem::instance.of(engine))
        n->ShowConfirmDialog(std::move(action), title, message);
}

}  // namespace kampus::lms
