/*
 * Takes a module's PDF from the file dialog to the server in two steps: OpenFileDialog stores the
 * module and, once a path is picked, upload posts the file with the module's id and the owner's id
 * from the prefs. The result comes back as a dialog, and both outcomes switch the loading
 * indicator off.
 */
#include "lms/UploadMateriPdfHelper.h"

#include "core/NotificationSystem.h"
#include "lms/KelasManager.h"
#include "lms/LoadingIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void UploadMateriPdfHelper::OpenFileDialog(const std::string& id) {
    modulID = id;
    pick_.Open(*this, {"Select Class Material", "", "", extensions}, [this](const std::string& path) {
        selectedFilePath = path;
        upload();
    });
}

void UploadMateriPdfHelper::upload() {
    const KelasManager* kelas = gameObject().GetComponent<KelasManager>();
    // The KelasManager beside this component supplies the API base; without one the base is read
    // from the settings.
    const std::string base = kelas ? kelas->domainSetting.ApiBase : DomainSetting::fromSettings().ApiBase;
    lms::ShowLoading(engine(), true);
    lms::PostPickedFile(base + protocol::kUploadMateriPdfUrl,
                        {{"id", modulID}, {"id_owner", engine().prefs().GetString("id")}}, "file", selectedFilePath,
                        "application/pdf")
        .Then(
            *this,
            [this](const HttpResponse&) {
                if (NotificationSystem* n = NotificationSystem::instance.of(engine()))
                    n->ShowPopUpDialog("Sukses Upload PDF", "File Materi PDF di Modul telah diupdate!");
                if (KelasManager* screen = KelasManager::instance.of(engine())) screen->DoOpenManageModul();
                lms::ShowLoading(engine(), false);
            },
            [this](const HttpError& e) {
                // The log line covers each failure; the dialog is kept for statuses of 400 and
                // above, where a server has answered.
                Log::Warn("Error: " + e.message);
                // A file the server refused (too large, not a PDF) says so instead of failing silently.
                if (e.status >= 400)
                    if (NotificationSystem* n = NotificationSystem::instance.of(engine()))
                        n->ShowPopUpDialog("Gagal Upload PDF", lms::UploadRefusalMessage(e));
                lms::ShowLoading(engine(), false);
            });
}

}  // namespace kampus
