/*
 * Runs one option picture upload from the file dialog to the server's answer. OpenFileDialog
 * stores the question, the letter and the button as members, the dialog's callback adds the chosen
 * path, and upload() posts them with the user's stored id. The loading indicator goes up before
 * the post and comes down in both outcomes; a success is passed on to the button.
 */
#include "quiz/UploadGambarOpsiQuisHelper.h"

#include "lms/LoadingIndicator.h"
#include "lms/PostWrite.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "quiz/ButtonOpsiImageQuizManageHelper.h"
#include "quiz/ManageQuisManager.h"

namespace kampus {

void UploadGambarOpsiQuisHelper::OpenFileDialog(const std::string& id, const std::string& opsi,
                                                ButtonOpsiImageQuizManageHelper* button) {
    soalquisID = id;
    selectedOpsi = opsi;
    buttonOpsi = button;
    pick_.Open(*this, {"Pilih Gambar Untuk Opsi " + opsi, "", "", extensions}, [this](const std::string& path) {
        selectedFilePath = path;
        upload();
    });
}

// Takes the refusals of both callbacks, so the log and the user get the same text.
void UploadGambarOpsiQuisHelper::refused(const std::string& message) {
    Log::Warn("Upload gagal: " + message);
    lms::Notify(engine(), "Upload Gagal", message);
}

void UploadGambarOpsiQuisHelper::upload() {
    // The endpoint comes from the authoring screen on the same object; without it nothing is sent
    // and no indicator is shown.
    const ManageQuisManager* screen = gameObject().GetComponent<ManageQuisManager>();
    if (!screen) return;
    lms::ShowLoading(engine(), true);
    // Copied because both callbacks clear selectedOpsi, while the success message still needs the
    // letter.
    const std::string letter = selectedOpsi;
    lms::PostPickedFile(screen->endpoint(protocol::kUploadImageOptionQuisUrl),
                        {{"id", soalquisID}, {"id_owner", engine().prefs().GetString("id")}, {"opsi", letter}}, "file",
                        selectedFilePath, lms::PictureContentType(selectedFilePath))
        .Then(
            *this,
            [this, letter](const HttpResponse& r) {
                // Cleared and hidden before the body is read, so that the early returns below
                // leave neither behind.
                selectedOpsi.clear();
                lms::ShowLoading(engine(), false);
                const auto answer = record::decode<protocol::UploadResponse>(r.body);
                // Without a readable answer nothing says the picture was stored.
                if (!answer) return refused("Jawaban server tidak dapat dibaca");
                // A readable answer can still be a refusal, with the reason in its message.
                if (answer->result == protocol::kFailed) return refused(answer->message);
                lms::Notify(engine(), "Sukses Upload Gambar Opsi " + letter,
                            "Gambar Opsi " + letter + " Berhasil diupload!");
                Log::Info(answer->message);
                if (buttonOpsi) buttonOpsi->OnDoneUploadGambar(answer->message);
            },
            [this](const HttpError& e) {
                selectedOpsi.clear();
                Log::Warn("Error: " + e.message);
                lms::ShowLoading(engine(), false);
                // The server refuses with a status of 400 and above and its reason in the body.
                if (e.status >= 400) refused(lms::UploadRefusalMessage(e));
            });
}

}  // namespace kampus
