/*
 * Picks a picture for a question and posts it with the question's id and the user's stored id.
 * OpenFileDialog keeps the question id, and upload() runs from the dialog's callback, after the
 * path is stored. The loading indicator is hidden on success and on error alike, while the
 * question list is reloaded only by the success callback, past its refusal check.
 */
#include "quiz/UploadGambarSoalQuisHelper.h"

#include "lms/LoadingIndicator.h"
#include "lms/PostWrite.h"
#include "lms/ServerRefusal.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "quiz/ManageQuisManager.h"

namespace kampus {

void UploadGambarSoalQuisHelper::OpenFileDialog(const std::string& id) {
    soalquisID = id;
    pick_.Open(*this, {"Pilih Gambar Untuk Soal", "", "", extensions}, [this](const std::string& path) {
        selectedFilePath = path;
        upload();
    });
}

void UploadGambarSoalQuisHelper::upload() {
    // Gives the endpoint now and the list reload later, so the success callback keeps the pointer;
    // without it nothing is sent.
    ManageQuisManager* screen = gameObject().GetComponent<ManageQuisManager>();
    if (!screen) return;
    lms::ShowLoading(engine(), true);
    lms::PostPickedFile(screen->endpoint(protocol::kUploadImageQuisUrl),
                        {{"id", soalquisID}, {"id_owner", engine().prefs().GetString("id")}}, "file", selectedFilePath,
                        lms::PictureContentType(selectedFilePath))
        .Then(
            *this,
            [this, screen](const HttpResponse& r) {
                lms::ShowLoading(engine(), false);
                // A refusal must not read as a stored picture.
                if (auto answer = record::decode<protocol::ServerResponds>(r.body); answer && lms::IsRefusal(*answer))
                    return lms::Notify(engine(), "Upload Gagal", answer->message);
                lms::Notify(engine(), "Sukses Upload Gambar Soal", "Gambar Pada Soal telah diupdate!");
                screen->RefreshManageQuis();
            },
            [this](const HttpError& e) {
                Log::Warn("Error: " + e.message);
                lms::ShowLoading(engine(), false);
                // An error with a status below 400 is only logged.
                if (e.status >= 400) lms::Notify(engine(), "Upload Gagal", lms::UploadRefusalMessage(e));
            });
}

}  // namespace kampus
