/*
 * Sends the user names of a picked CSV file to the server as one enrolment request for the chosen
 * class. Picking a file leads to OnGetPath, which reads the names, shows the loading indicator and
 * posts the list. Both answer handlers hide the indicator again.
 */
#include "lms/BatchAddMuridHelper.h"

#include "core/NotificationSystem2.h"
#include "lms/CsvFields.h"
#include "lms/KelasManager.h"
#include "lms/LoadingIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"

namespace kampus {

namespace {

// The user names are the file's second column.
constexpr std::size_t kUsernameColumn = 1;

}  // namespace

std::string BatchAddMuridHelper::UsernameList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += name + "#";
    return list;
}

void BatchAddMuridHelper::OpenFile() {
    // The rest runs in the callback, once a path has been picked.
    pick_.Open(*this, {"Select Class Material", "", "", extensions}, [this](const std::string& path) {
        selectedFilePath = path;
        OnGetPath();
    });
}

void BatchAddMuridHelper::OnGetPath() {
    KelasManager* kelas = gameObject().GetComponent<KelasManager>();
    // Checked before the file is read, so nothing is sent without a class to enrol into.
    if (!kelas || kelas->selectedKelasId().empty()) {
        Log::Warn("Batch add: no class chosen yet");
        return;
    }
    usernames = lms::ExtractFieldFromCsvFile(selectedFilePath, kUsernameColumn);
    const std::string list = UsernameList(usernames);
    Log::Info(list);
    lms::ShowLoading(engine(), true);
    Api::Post<protocol::BatchAddMuridResponse>(kelas->domainSetting.ApiBase + protocol::kBatchAddMuridKelasUrl,
                                               {{"id_kelas", kelas->selectedKelasId()},
                                                {"id_user", engine().prefs().GetString("id")},
                                                {"usernameList", list}})
        .Then(
            *this,
            [this, kelas](const protocol::BatchAddMuridResponse& answer) {
                // Looked up when the answer arrives; without a notification system the popup is
                // skipped and the rest still runs.
                NotificationSystem2* n = NotificationSystem2::instance.of(engine());
                // A refused list (not the class's lecturer) is no success.
                if (n && answer.result == protocol::kFailed) n->ShowPopUpDialog("Gagal Batch Add Murid", answer.message);
                else if (n) n->ShowPopUpDialog("Sukses Batch Add Murid", "Beberapa murid telah ditambahkan ke kelas!");
                lms::ShowLoading(engine(), false);
                // Reloads the student list after a refusal as well as after a success.
                kelas->GetManageMurid();
            },
            [this](const HttpError& e) {
                // A failed request is only logged, with no popup; the indicator must still be
                // hidden here or it would stay on screen.
                Log::Warn("eror create keas:" + e.message);
                lms::ShowLoading(engine(), false);
            });
}

}  // namespace kampus
