// The lecturer's modules of the managed subject: the module panel with its buttons, adding and
// editing, the video address, the PDF upload, the quiz and deleting.
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/LearningProgress.h"
#include "lms/UploadMateriPdfHelper.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "world/OpenURL.h"

namespace kampus {

using lms::Show;

namespace {

void ClearInput(ui::InputField* input) {
    if (input) input->text.clear();
}

}  // namespace

// The id is kept as text in lastmodulid, which the edit, the video link and the upload send as
// well. After a write, DoOpenManageModul can thus reload the same module without being given its
// id.
void KelasManager::OpenManageModul(std::int32_t id) {
    lastmodulid = std::to_string(id);
    DoOpenManageModul();
}

void KelasManager::DoOpenManageModul() {
    showLoading(true);
    const int ask = ++modulInfoAsk_;
    Api::Post<ManageModulResponse>(endpoint(protocol::kGetModulInfoUrl), {{"id", lastmodulid}})
        .Then(
            *this,
            [this, ask](const ManageModulResponse& answer) {
                // A slower answer for a module opened earlier must not replace the one now on the
                // panel, nor hide its loading indicator.
                if (ask != modulInfoAsk_) return;
                // Later steps work from this copy: the edit form and the video link panel are
                // filled from it, and CreateNewQuis takes the module's id from it.
                lastmanageModulResponse = answer;
                const protocol::ManageModulDetail& d = answer.module;
                const bool hasPdf = !d.upload_link_materi.empty();
                Show(btnShowPdf, hasPdf);
                // Without a PDF the button is hidden and its helper keeps the address it had; the
                // video button below works the same way.
                if (auto* pdf = btnShowPdf ? btnShowPdf->GetComponent<CardIDHelper>() : nullptr; pdf && hasPdf)
                    pdf->data1 = d.upload_link_materi;
                // Of the two quiz buttons just one shows: adding while the module has no quiz,
                // managing once it has one.
                Show(btnAddQuis, !d.ishavequis);
                Show(btnmanageQuis, d.ishavequis);
                if (auto* quiz = btnmanageQuis ? btnmanageQuis->GetComponent<CardIDHelper>() : nullptr;
                    quiz && d.ishavequis) {
                    // The button needs both ids, the module's in id and the quiz's in id2. They
                    // arrive as text and are turned into numbers here.
                    quiz->id = lms::ParseId(d.id);
                    quiz->id2 = lms::ParseId(d.id_quis);
                }
                const bool hasVideo = !d.video_link_materi.empty();
                Show(btnShowYT, hasVideo);
                if (auto* link = btnShowYT ? btnShowYT->GetComponent<OpenURL>() : nullptr; link && hasVideo)
                    link->url = d.video_link_materi;
                showLoading(false);
                if (tnamamodul) tnamamodul->text = ui::escapeRichText(d.nama_modul);
                if (tdeskripsimodul) tdeskripsimodul->text = ui::escapeRichText(d.deskripsi_materi);
            },
            [this, ask](const HttpError&) {
                if (ask != modulInfoAsk_) return;
                Log::Warn("eror create keas");
                showLoading(false);
            });
}

void KelasManager::ShowAddModul() { showForm(panelAddEditModul, "Tambah Modul Baru", true); }

void KelasManager::DoAddModul() {
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("New module: no class chosen yet");
        return;
    }
    // A new module has no id yet, so the form places it by class and by subject, the latter from
    // lastMateriID. The other writes for modules go by the module's id and need no class.
    postWrite(protocol::kAddModulKelasUrl,
              {{"kelas_id", kelasId},
               {"owner_id", userId()},
               {"nama_modul", lms::TextOf(inputfieldModulname)},
               {"deskripsi_modul", lms::TextOf(inputfielddeskripsiModul)},
               {"materikelas_id", std::to_string(lastMateriID)}},
              {"Gagal Menambahkan Modul", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Menambahkan", "Modul telah ditambahkan ke materi ini");
                   // The fields are emptied only after a success, so the next new module starts
                   // blank while a refused one keeps what was typed.
                   ClearInput(inputfieldModulname);
                   ClearInput(inputfielddeskripsiModul);
                   // Opens the managed subject again by its remembered position, now that it has
                   // one module more.
                   OpenManageMateri(lastmaterintarrayid);
               },
               {}});
}

void KelasManager::ShowEditModul() {
    // The fields start with the texts of the last loaded module, so DoOpenManageModul must have
    // been answered before the form opens.
    if (inputfieldModulname) inputfieldModulname->text = lastmanageModulResponse.module.nama_modul;
    if (inputfielddeskripsiModul) inputfielddeskripsiModul->text = lastmanageModulResponse.module.deskripsi_materi;
    showForm(panelAddEditModul, "Edit Modul", false);
}

void KelasManager::DoEditModul() {
    postWrite(protocol::kUpdateModulKelasUrl,
              {{"id", lastmodulid},
               {"owner_id", userId()},
               {"nama_modul", lms::TextOf(inputfieldModulname)},
               {"deskripsi_materi", lms::TextOf(inputfielddeskripsiModul)}},
              {"Gagal Update Modul", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Update", "Modul telah diupdate!");
                   ClearInput(inputfieldModulname);
                   ClearInput(inputfielddeskripsiModul);
                   // Loading the module again renews both the panel and lastmanageModulResponse;
                   // otherwise the next edit form would start from the old texts.
                   DoOpenManageModul();
               },
               {}});
}

void KelasManager::ShowEditLinkYTPanel() {
    Show(panelLinkYoutube, true);
    // Starts from the address stored with the module, so it can be corrected instead of typed
    // anew.
    if (inputfieldlinkYT) inputfieldlinkYT->text = lastmanageModulResponse.module.video_link_materi;
}

void KelasManager::DoEditLinkYoutubeModul() {
    postWrite(protocol::kSetLinkYoutubeModulUrl,
              {{"id", lastmodulid}, {"user_id", userId()}, {"video_link_materi", lms::TextOf(inputfieldlinkYT)}},
              {"Gagal Update", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Update", "Link Materi Video telah diupdate!");
                   DoOpenManageModul();
               },
               {}});
}

void KelasManager::UploadMateriModul() {
    // The file name becomes part of the stored path.
    confirm([this] { OnConfirmUploadMateriModul(); }, "Pemberitahuan",
            "Pastikan nama file PDF tidak memiliki spasi!<br><color=green>Contoh Benar: pdf1_pembelajaran1.pdf "
            "</color><color=red><br>Contoh Salah: pdf1 pembelajaran1.pdf");
}

void KelasManager::OnConfirmUploadMateriModul() {
    // The upload component is looked up on the same game object as this screen. It gets the
    // module's id with the call, because the chosen file belongs to that module.
    if (auto* upload = gameObject().GetComponent<UploadMateriPdfHelper>()) upload->OpenFileDialog(lastmodulid);
    else Log::Warn("PDF upload: no upload component on the class screen");
}

void KelasManager::CreateNewQuis() {
    // Static, so the failure handler can use both texts without capturing them and they still
    // exist when it runs, after this method has returned.
    static const char* const kTitle = "Error Membuat Quis";
    static const char* const kMessage = "Kemungkinan Quis Sudah Ada di modul ini!";
    // The id comes from the loaded module info rather than from lastmodulid, so the quiz goes to
    // the module whose details have arrived.
    postWrite(protocol::kCreateQuisUrl, {{"id_modul", lastmanageModulResponse.module.id}, {"id_user", userId()}},
              {kTitle, kMessage, [this](const protocol::ServerResponds&) { DoOpenManageModul(); },
               // A module has one quiz: a failed creation most likely met the one already there.
               [this](const HttpError& e) {
                   // The server's error text goes to the log only; the user gets the fixed message
                   // about a quiz that may already exist.
                   Log::Warn("createquis: " + e.message);
                   notify(kTitle, kMessage);
               }});
}

void KelasManager::RemoveModulKelas(const std::string& id) {
    // Holds a module id here, although RemoveMurid(userID) keeps a student's id in the same
    // member. The confirmed action reads it later, so nothing may write it in between.
    lastSelectedRemovedUserID = id;
    confirm([this] { DoRemoveModulKelas(); }, "Hapus Modul Ini?",
            "Yakin ingin menghapus modul ini dari materi?,semua progress akan di reset!");
}

void KelasManager::DoRemoveModulKelas() {
    postWrite(protocol::kDeleteModulKelasUrl, {{"id_modul", lastSelectedRemovedUserID}, {"user_id", userId()}},
              {"Gagal Hapus Modul", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Hapus Modul", "Modul telah dihapus dari materi!");
                   // The module is gone, so the subject is opened again instead of reloading the
                   // module as the edits do.
                   OpenManageMateri(lastmaterintarrayid);
               },
               {}});
}

void KelasManager::BackBtnOnModul() {
    Show(panelManageModul, false);
    Show(panelManageMateri, true);
    // The subject is loaded again on the way back, since a module may have been renamed on the
    // panel just closed.
    OpenManageMateri(lastmaterintarrayid);
}

}  // namespace kampus
