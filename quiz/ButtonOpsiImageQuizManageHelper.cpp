/*
 * Drives one option's picture button in the role chosen by `typeButon`. Init reads the option's
 * text and settles the path, the label and what is visible. Uploading and deleting pass through a
 * confirmation and then work on the question selected on the authoring screen. A deletion ends in
 * OnDoneUploadGambar, which reloads the list and reopens the form.
 */
#include "quiz/ButtonOpsiImageQuizManageHelper.h"

#include "lms/LearningProgress.h"
#include "lms/PostWrite.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "quiz/ImageDisplayer.h"
#include "quiz/ManageQuisManager.h"
#include "quiz/PictureMarker.h"
#include "quiz/QuestionCard.h"
#include "quiz/UploadGambarOpsiQuisHelper.h"

namespace kampus {

void ButtonOpsiImageQuizManageHelper::Init(std::int32_t indextemps, const protocol::SoalJawabanQuis* soalJawabanQuis,
                                           bool addmode) {
    Log::Info("init");
    if (addmode || !soalJawabanQuis) {
        // Brings back an input that an earlier picture option may have hidden, since the same form
        // serves adding and editing.
        if (selectedEditText) selectedEditText->gameObject().SetActive(true);
        gameObject().SetActive(false);
        return;
    }
    // Kept so that the form can be reopened at this list position after a change.
    indexTemp = indextemps;
    // The letter picks the option: "c" gives 2, and a letter outside "a" to "e" gives 0, the same
    // as "a".
    const std::string& text = quiz::OptionText(*soalJawabanQuis, ManageQuisManager::DropValueOf(opsi));
    gambarurl = quiz::ExtractNamaFileGambar(text).value_or("");
    const bool hasPicture = !gambarurl.empty();
    // Only the add/change button switches the text input; the other two roles leave it alone.
    if (typeButon == TypeButon::ADDEDIT) {
        gameObject().SetActive(true);
        if (auto* button = gameObject().GetComponent<ui::Button>())
            button->label = hasPicture ? "Ganti Gambar" : "Tambah Gambar";
        if (hasPicture) Log::Info(" ADA Gambar disable!");
        if (selectedEditText) selectedEditText->gameObject().SetActive(!hasPicture);
    } else {
        // Deleting and viewing need a picture, so these buttons vanish for a text option.
        gameObject().SetActive(hasPicture);
    }
}

void ButtonOpsiImageQuizManageHelper::OpenUploadGambarQuis() {
    lms::Confirm(engine(), [this] { OnConfirmUploadGambarQuis(); }, "Pemberitahuan",
                 "Pastikan file gambar tidak lebih dari 15 MB,disarankan file opsi gambar lebar nya tidak lebih dari "
                 "700 px");
}

void ButtonOpsiImageQuizManageHelper::OnConfirmUploadGambarQuis() {
    if (!manageQuis) return;
    if (auto* upload = manageQuis->gameObject().GetComponent<UploadGambarOpsiQuisHelper>())
        upload->OpenFileDialog(manageQuis->selectedEditSoalQuisID, opsi, this);
    else Log::Warn("Option picture: no upload component on the authoring screen");
}

void ButtonOpsiImageQuizManageHelper::OpenRemoveGambarOpsiQuis() {
    lms::Confirm(engine(), [this] { DoRemoveGambarSoalQuis(); }, "Hapus Gambar Opsi Quis " + opsi + "?",
                 "Yakin ingin menghapus gambar opsi quis " + opsi + "?");
}

void ButtonOpsiImageQuizManageHelper::DoRemoveGambarSoalQuis() {
    if (!manageQuis) return;
    // The question id is read now, after the confirmation, not when the dialog opened.
    lms::PostWrite(*this, manageQuis->endpoint(protocol::kDeleteImageOptionQuisUrl),
                   {{"id", manageQuis->selectedEditSoalQuisID}, {"opsi", opsi}, {"id_user", manageQuis->userId()}},
                   {"Gagal Hapus Gambar Opsi Quis " + opsi, "",
                    [this](const protocol::ServerResponds&) {
                        lms::Notify(engine(), "Sukses Hapus Gambar Opsi Quis " + opsi,
                                    "Gambar Opsi Quis " + opsi + " telah dihapus");
                        OnDoneUploadGambar("");
                    },
                    [](const HttpError& e) { Log::Warn("deleteimageoptionquis: " + e.message); }});
}

// The file name is ignored: the reload fetches the question afresh, and the form reopens at
// `indexTemp` once the answer is in.
void ButtonOpsiImageQuizManageHelper::OnDoneUploadGambar(const std::string&) {
    if (manageQuis)
        manageQuis->RefreshManageQuisAndShowUpdateOnEdit(lms::ParseId(manageQuis->selectedEditSoalQuisID), indexTemp);
}

void ButtonOpsiImageQuizManageHelper::LihatGambar() {
    Log::Info("menampilkan " + gambarurl);
    if (quiz::ImageDisplayer* viewer = quiz::ImageDisplayer::instace.of(engine()))
        viewer->ShowImage(gambarurl, "Gambar Pada Opsi " + opsi);
    else Log::Warn("Option picture: the scene has no picture viewer");
}

}  // namespace kampus
