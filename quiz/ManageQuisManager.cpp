/*
 * Runs the quiz authoring screen around one stored server answer, `currentdetailQuisResponse`.
 * OpenManageQuis sets the quiz id, load fetches the quiz, and the answer fills the cards, the
 * settings panel and the question form. Successful writes made here load the list again rather
 * than patching it, except that deleting the quiz leaves for the module panel. The card and quiz
 * dialogs share `lastdeleteID`, which is set on opening and read on confirming.
 */
#include "quiz/ManageQuisManager.h"

#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/LearningProgress.h"
#include "lms/LoadingIndicator.h"
#include "lms/PostWrite.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "quiz/AddEditQuisManager.h"
#include "quiz/ReviewQuisManager.h"
#include "quiz/UploadGambarSoalQuisHelper.h"

namespace kampus {

using lms::PartComponent;
using lms::Show;
using lms::TextOf;

namespace {

void SetInput(ui::InputField* input, const std::string& text) {
    if (input) input->text = text;
}

}  // namespace

std::string ManageQuisManager::userId() const { return engine().prefs().GetString("id"); }

// Prefers the domain settings of a KelasManager on this same object; without one, the deployment's
// settings give the base. `file` is appended as it is, with no separator added.
std::string ManageQuisManager::endpoint(const char* file) const {
    const KelasManager* kelas = gameObject().GetComponent<KelasManager>();
    return (kelas ? kelas->domainSetting.ApiBase : DomainSetting::fromSettings().ApiBase) + file;
}

// Maps a dropdown position to the letter sent: 2 gives "c". Position 0 and values outside 1 to 4
// give "a".
std::string ManageQuisManager::CorrectLetter(int dropValue) {
    return dropValue >= 1 && dropValue <= 4 ? std::string(1, char('a' + dropValue)) : "a";
}

// The reverse of CorrectLetter: "e" gives 4. Empty, longer or unknown text, capitals included,
// gives 0, so the form then shows the first choice.
int ManageQuisManager::DropValueOf(const std::string& letter) {
    return letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'e' ? letter[0] - 'a' : 0;
}

void ManageQuisManager::OpenManageQuis(std::int32_t modulID, std::int32_t quisID) {
    Show(ManageQuisPAnel, true);
    lastmodulID = std::to_string(modulID);
    currentQuisID = std::to_string(quisID);
    RefreshManageQuis();
}

// Position -1 tells load to reopen no form.
void ManageQuisManager::RefreshManageQuis() { load(0, -1); }

void ManageQuisManager::RefreshManageQuisAndShowUpdateOnEdit(std::int32_t soalQuisID, std::int32_t arrayID) {
    load(soalQuisID, arrayID);
}

// Fetches the quiz and redraws the list; with `reopen` at 0 or above, it then opens the edit form
// of the question at that position. Requests are numbered by `listAsk_`, and only the newest one's
// answer or error is acted on.
void ManageQuisManager::load(std::int32_t reopenID, std::int32_t reopen) {
    lms::ClearCards(tempcardsoalquis);
    lms::ShowLoading(engine(), true);
    const int ask = ++listAsk_;
    Api::Post<protocol::DetailQuisResponse>(endpoint(protocol::kGetQuisInfoUrl),
                                            {{"id_quis", currentQuisID}, {"id_user", userId()}})
        .Then(
            *this,
            [this, ask, reopenID, reopen](const protocol::DetailQuisResponse& answer) {
                // An overtaken answer leaves the loading indicator alone; hiding it is up to the
                // newest request.
                if (ask != listAsk_) return;
                // Stored before the cards and the form are built, as both read this copy.
                currentdetailQuisResponse = answer;
                if (auto* preview = gameObject().GetComponent<ReviewQuisManager>())
                    preview->detailQuisResponse = answer;
                lms::ShowLoading(engine(), false);
                buildCards();
                if (reopen >= 0) ShowEditSoalQuis(reopenID, reopen);
            },
            [this, ask](const HttpError& e) {
                if (ask != listAsk_) return;
                Log::Warn("eror create keas" + e.message);
                lms::ShowLoading(engine(), false);
            });
}

void ManageQuisManager::buildCards() {
    // Cards of an earlier answer that came in meanwhile are replaced, not added to.
    lms::ClearCards(tempcardsoalquis);
    const auto& questions = currentdetailQuisResponse.questions;
    if (tjumlahquis) tjumlahquis->text = std::to_string(questions.size()) + " Soal Quis";
    // Without a prefab or a root no card is made, though the count above is still shown.
    for (std::size_t k = 0; cardsoalquisprefab && cardsoalquisroot && k < questions.size(); ++k) {
        const protocol::SoalJawabanQuis& q = questions[k];
        const std::int32_t id = lms::ParseId(q.id);
        GameObject& card = cardsoalquisprefab(*cardsoalquisroot);
        tempcardsoalquis.push_back(&card);
        // Escaped, so that markup typed into a question appears as plain text.
        lms::SetPartText(&card, {0}, ui::escapeRichText(q.soal));
        // The number paths have to match the prefab's layout: {1, 0} edits, {1, 1} removes the
        // question, {1, 2} adds or changes its picture and {1, 3} removes the picture.
        if (auto* edit = PartComponent<CardIDHelper>(&card, {1, 0})) {
            edit->id = id;
            // Editing also needs the position in the list, because ShowEditSoalQuis finds the
            // texts by index, not by id.
            edit->id2 = std::int32_t(k);
        }
        if (auto* remove = PartComponent<CardIDHelper>(&card, {1, 1})) remove->id = id;
        const bool hasPicture = !q.link_gambar.empty();
        if (auto* picture = PartComponent<CardIDHelper>(&card, {1, 2})) picture->id = id;
        if (auto* label = PartComponent<ui::Button>(&card, {1, 2}))
            label->label = hasPicture ? "Ganti Gambar" : "Tambah Gambar";
        lms::SetPartActive(&card, {1, 3}, hasPicture);
        if (auto* removePicture = PartComponent<CardIDHelper>(&card, {1, 3}); removePicture && hasPicture)
            removePicture->id = id;
        card.SetActive(true);
    }
}

void ManageQuisManager::ShowEditQuisPanel() {
    SetInput(tminimumskor, currentdetailQuisResponse.skorminimum);
    SetInput(tdurasiquis, currentdetailQuisResponse.duration);
    Show(editQuisPanel, true);
}

// The server answers what it does with settings that are not numbers: they go as typed.
void ManageQuisManager::DoUpdateQuis() {
    // On failure the panel stays open with what was typed, ready for another try; on success it
    // closes and the list reloads.
    lms::PostWrite(*this, endpoint(protocol::kUpdateQuisUrl),
                   {{"id", currentQuisID},
                    {"skorminimum", TextOf(tminimumskor)},
                    {"id_user", userId()},
                    {"duration", TextOf(tdurasiquis)}},
                   {"Error Update Quis", "",
                    [this](const protocol::ServerResponds&) {
                        Show(editQuisPanel, false);
                        lms::Notify(engine(), "Sukses Update Quis", "Quis telah diupdate");
                        RefreshManageQuis();
                    },
                    [this](const HttpError& e) {
                        Log::Warn("updatequis: " + e.message);
                        lms::Notify(engine(), "Error Update Quis", "Quis gagal diupdate!");
                    }});
}

// Empties the form that editing shares, so nothing of a question opened before is stored with a
// new one. The dropdown goes back to 0, letter "a".
void ManageQuisManager::ShowAddSoalQuis() {
    Show(addbtn, true);
    Show(updatebtn, false);
    Show(addeditsoalquisPanel, true);
    for (ui::InputField* input : {tsoal, tjawaban1, tjawaban2, tjawaban3, tjawaban4, tjawaban5}) SetInput(input, "");
    if (dropjawaban) dropjawaban->SetValueWithoutNotify(0);
    if (auto* options = gameObject().GetComponent<AddEditQuisManager>()) options->Init(nullptr, true, 0);
}

// `arrayID` picks the texts shown and `soalQuisID` is the id a later update writes to, so both
// must name the same question. A position outside the list, such as 5 among 5 questions, only logs
// a warning and leaves the form as it was.
void ManageQuisManager::ShowEditSoalQuis(std::int32_t soalQuisID, std::int32_t arrayID) {
    const auto& questions = currentdetailQuisResponse.questions;
    if (arrayID < 0 || std::size_t(arrayID) >= questions.size()) {
        Log::Warn("Soal " + std::to_string(arrayID) + " is not in the list any more");
        return;
    }
    const protocol::SoalJawabanQuis& q = questions[std::size_t(arrayID)];
    selectedEditSoalQuisID = std::to_string(soalQuisID);
    Show(addbtn, false);
    Show(updatebtn, true);
    Show(addeditsoalquisPanel, true);
    // A picture option keeps its marker in its input, so that saving keeps the picture.
    SetInput(tsoal, q.soal);
    SetInput(tjawaban1, q.jawaban1);
    SetInput(tjawaban2, q.jawaban2);
    SetInput(tjawaban3, q.jawaban3);
    SetInput(tjawaban4, q.jawaban4);
    SetInput(tjawaban5, q.jawaban5);
    if (dropjawaban) dropjawaban->SetValueWithoutNotify(DropValueOf(q.jawabanbenar));
    // `q` lives in the stored answer, which the next load overwrites, so the pointer holds only
    // until then.
    if (auto* options = gameObject().GetComponent<AddEditQuisManager>()) options->Init(&q, false, arrayID);
}

// Shared by adding and updating: the caller puts the ids in first, and this adds the question, its
// five options and the correct letter, read from the inputs at the time of saving.
void ManageQuisManager::appendQuestion(Form& form) const {
    form.push_back({"soal", TextOf(tsoal)});
    form.push_back({"jawaban1", TextOf(tjawaban1)});
    form.push_back({"jawaban2", TextOf(tjawaban2)});
    form.push_back({"jawaban3", TextOf(tjawaban3)});
    form.push_back({"jawaban4", TextOf(tjawaban4)});
    form.push_back({"jawaban5", TextOf(tjawaban5)});
    // Without a dropdown the answer is sent as "a".
    form.push_back({"jawabanbenar", CorrectLetter(dropjawaban ? dropjawaban->value : 0)});
}

// Creates a question in the open quiz: the form carries the quiz id and no question id. A failure
// leaves the form open for another try.
void ManageQuisManager::DoTambahSoalQuis() {
    Form form{{"id_user", userId()}, {"id_quis", currentQuisID}};
    appendQuestion(form);
    lms::PostWrite(*this, endpoint(protocol::kCreateSoalQuisUrl), form,
                   {"Error Tambah Soal Quis", "",
                    [this](const protocol::ServerResponds&) {
                        // A saved form closes, so a second press cannot store the question twice.
                        Show(addeditsoalquisPanel, false);
                        lms::Notify(engine(), "Sukses Tambah Soal Quis", "Soal Quis telah ditambahkan");
                        RefreshManageQuis();
                    },
                    [this](const HttpError& e) {
                        Log::Warn("createsoalquis: " + e.message);
                        lms::Notify(engine(), "Error Tambah Soal Quis", "Soal Quis gagal ditambah!");
                    }});
}

// Writes over the question chosen by ShowEditSoalQuis; unlike adding, the form carries the
// question's id and not the quiz's.
void ManageQuisManager::DoUpdateSoalQuis() {
    Form form{{"id", selectedEditSoalQuisID}, {"id_user", userId()}};
    appendQuestion(form);
    lms::PostWrite(*this, endpoint(protocol::kUpdateSoalQuisUrl), form,
                   {"Error Update Soal Quis", "",
                    [this](const protocol::ServerResponds&) {
                        // A saved form closes, so a second press cannot store the question twice.
                        Show(addeditsoalquisPanel, false);
                        lms::Notify(engine(), "Sukses Update Soal Quis", "Soal Quis telah diupdate");
                        RefreshManageQuis();
                    },
                    [this](const HttpError& e) {
                        Log::Warn("updatesoalquis: " + e.message);
                        lms::Notify(engine(), "Error Update Soal Quis", "Soal Quis gagal diupdate!");
                    }});
}

// The id is set before the dialog, as DoRemoveSoalQuis takes no argument and reads `lastdeleteID`
// on confirming.
void ManageQuisManager::OpenRemoveSoalQuis(std::int32_t id) {
    lastdeleteID = std::to_string(id);
    lms::Confirm(engine(), [this] { DoRemoveSoalQuis(); }, "Hapus Soal Quis Ini?",
                 "Yakin ingin menghapus soal quis ini ?");
}

void ManageQuisManager::DoRemoveSoalQuis() {
    lms::PostWrite(*this, endpoint(protocol::kDeleteSoalQuisUrl), {{"id", lastdeleteID}, {"id_user", userId()}},
                   {"Gagal Hapus Soal Quis", "",
                    [this](const protocol::ServerResponds&) {
                        lms::Notify(engine(), "Sukses Hapus Soal Quis", "Soal telah dihapus");
                        RefreshManageQuis();
                    },
                    {}});
}

void ManageQuisManager::OpenRemoveQuis() {
    // Here the shared field holds a quiz id, not a question id.
    lastdeleteID = currentQuisID;
    lms::Confirm(engine(), [this] { DoRemoveQuis(); }, "Hapus Quis Ini?",
                 "Yakin ingin menghapus quis ini dari modul?,semua soal quis akan di reset!");
}

// Deletes the quiz and, on success, leaves the screen instead of reloading, as the quiz it would
// ask for is gone.
void ManageQuisManager::DoRemoveQuis() {
    lms::PostWrite(*this, endpoint(protocol::kDeleteQuisUrl), {{"id_quis", lastdeleteID}, {"id_user", userId()}},
                   {"Gagal Hapus Quis", "",
                    [this](const protocol::ServerResponds&) {
                        lms::Notify(engine(), "Sukses Hapus Quis", "Quis telah dihapus dari modul ini");
                        Show(manageModulPanel, true);
                        Show(ManageQuisPAnel, false);
                        // The module offers the creation of a quiz again.
                        if (KelasManager* kelas = KelasManager::instance.of(engine())) kelas->DoOpenManageModul();
                    },
                    {}});
}

void ManageQuisManager::OpenRemoveGambarQuis(std::int32_t id) {
    lastdeleteID = std::to_string(id);
    lms::Confirm(engine(), [this] { DoRemoveGambarSoalQuis(); }, "Hapus Gambar Soal Quis Ini?",
                 "Yakin ingin menghapus gambar soal quis ini ?");
}

// The reload after success redraws the card from `link_gambar`, which decides its picture label
// and whether the remove button shows.
void ManageQuisManager::DoRemoveGambarSoalQuis() {
    lms::PostWrite(*this, endpoint(protocol::kDeleteGambarQuisUrl), {{"id", lastdeleteID}, {"id_user", userId()}},
                   {"Gagal Hapus Gambar Soal Quis", "",
                    [this](const protocol::ServerResponds&) {
                        lms::Notify(engine(), "Sukses Hapus Gambar Soal Quis", "Gambar Quis telah dihapus");
                        RefreshManageQuis();
                    },
                    [](const HttpError& e) { Log::Warn("deletegambarquis: " + e.message); }});
}

// Despite its name, `lastdeleteID` here carries the question that gets the picture; nothing is
// deleted.
void ManageQuisManager::OpenUploadGambarQuis(std::int32_t id) {
    lastdeleteID = std::to_string(id);
    Log::Info("ID is:" + lastdeleteID);
    lms::Confirm(engine(), [this] { OnConfirmUploadGambarQuis(); }, "Pemberitahuan",
                 "Pastikan file gambar tidak lebih dari 15 MB,disarankan file gambar lebar nya tidak lebih dari "
                 "700 px");
}

// Hands the question id to the upload component on this same object; without that component only a
// warning is logged.
void ManageQuisManager::OnConfirmUploadGambarQuis() {
    if (auto* upload = gameObject().GetComponent<UploadGambarSoalQuisHelper>()) upload->OpenFileDialog(lastdeleteID);
    else Log::Warn("Question picture: no upload component on the authoring screen");
}

}  // namespace kampus
