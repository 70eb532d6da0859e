/*
 * Runs the video button as a chain: indicator on, attempt posted, then the browser on success or
 * just a log line on failure. Both outcomes turn the indicator off, and without a class screen
 * nothing starts.
 */
#include "lms/OpenURLWithAttemp.h"

#include "lms/KelasManager.h"
#include "lms/LoadingIndicator.h"
#include "lms/MateriAttempt.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"

namespace kampus {

void OpenURLWithAttemp::DoAttemptMateri() {
    if (!kelasManager) {
        Log::Warn("Video button: no class screen to record the attempt with");
        return;
    }
    lms::ShowLoading(engine(), true);
    lms::PostMateriAttempt(*kelasManager).Then(
        *this,
        [this](const protocol::ServerResponds&) {
            lms::ShowLoading(engine(), false);
            Browser::OpenURL(url);
        },
        [this](const HttpError& e) {
            Log::Warn("eror create keas:" + e.message);
            lms::ShowLoading(engine(), false);
        });
}

}  // namespace kampus
