#include "quiz/ImportExportSoalQuisHelper.h"

#include "lms/LoadingIndicator.h"
#include "lms/PostWrite.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "quiz/ManageQuisManager.h"

namespace kampus {

void ImportExportSoalQuisHelper::OpenExportSoalJawaban() {
    pick_.Save(*this, {"Simpan Soal Quis", "", "soal&jawaban", {"json"}},
               [this](const std::string& path) { onSaveFileComplete(true, path); });
}

void ImportExportSoalQuisHelper::onSaveFileComplete(bool selected, const std::string& path) {
    if (!selected) return;
    const ManageQuisManager* screen = gameObject().GetComponent<ManageQuisManager>();
    ListSoalQuisResponse.questions = screen ? screen->currentdetailQuisResponse.questions
                                            : std::vector<protocol::SoalJawabanQuis>{};
    // Whole or not at all: a half-written file would be refused by every import.
    if (!writeFileAtomically(path, record::encode(ListSoalQuisResponse))) {
        Log::Warn("Export: cannot write " + path);
        return lms::Notify(engine(), "Export Gagal", "Soal tidak dapat disimpan ke " + path);
    }
    lms::Notify(engine(), "Soal Berhasil Di Export", "Soal Sudah Di Export Ke " + path);
}

namespace {
// What the server's import reads: our own export, GIFT banks (often kept as .txt) and Moodle XML.
const std::vector<std::string> kImportableExtensions = {"json", "gift", "txt", "xml"};
}  // namespace

void ImportExportSoalQuisHelper::OpenImportSoalJawaban() {
    const ManageQuisManager* screen = gameObject().GetComponent<ManageQuisManager>();
    quisId = screen ? screen->currentQuisID : std::string();
    pick_.Open(*this, {"Pilih File Untuk Import", "", "", kImportableExtensions}, [this](const std::string& path) {
        selectedFilePath = path;
        UploadExporSoalJawabanQuis();
    });
}

void ImportExportSoalQuisHelper::UploadExporSoalJawabanQuis() {
    const ManageQuisManager* screen = gameObject().GetComponent<ManageQuisManager>();
    if (!screen) return;
    lms::ShowLoading(engine(), true);
    // Sent as it is, without a content type: the server reads the file and judges it.
    lms::PostPickedFile(screen->endpoint(protocol::kUploadExportSoalUrl),
                        {{"id_quis", quisId}, {"id_user", engine().prefs().GetString("id")}}, "file",
                        selectedFilePath, "")
        .Then(
            *this,
            [this](const HttpResponse& r) {
                lms::ShowLoading(engine(), false);
                importAnswered(r.body);
            },
            [this](const HttpError& e) {
                lms::ShowLoading(engine(), false);
                // A refusal (a question the server would not take) carries the server's own words.
                if (e.status >= 400 && record::decode<protocol::UploadResponse>(e.body)) return importAnswered(e.body);
                Log::Warn("Import: " + e.message);
                lms::Notify(engine(), "Error Saat Import Soal", "Coba Lagi Dan Coba Cek Koneksi! Error: " + e.message);
            });
}

void ImportExportSoalQuisHelper::importAnswered(const std::string& body) {
    Log::Info("Response: " + body);
    if (auto answer = record::decode<protocol::UploadResponse>(body)) {
        lms::Notify(engine(), answer->result, answer->message);
    } else if (body.empty() || body == "null") {
        lms::Notify(engine(), "Sukses Import Soal Dan Jawaban", "Soal Dan Jawaban Berhasil Di Import!");
    } else {
        lms::Notify(engine(), "Error Saat Import Soal", "Jawaban server tidak dapat dibaca");
    }
    // Reloaded whatever the answer said: the list shows what the server holds now.
    if (auto* screen = gameObject().GetComponent<ManageQuisManager>()) screen->RefreshManageQuis();
}

}  // namespace kampus
