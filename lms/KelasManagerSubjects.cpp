// The lecturer's subjects (Mapel) of the selected class: managing one with its module cards, adding,
// editing, publishing and deleting.
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/LearningProgress.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"

namespace kampus {

using lms::Show;

namespace {

// A subject with no minimum given must still have a few modules before students see it.
constexpr std::int32_t kDefaultMinimumModul = 3;

// Accepts a missing button object as well as one without a ui::Button component, and does nothing
// in both cases.
void SetInteractable(GameObject* button, bool on) {
    if (auto* b = button ? button->GetComponent<ui::Button>() : nullptr) b->interactable = on;
}

// The publish threshold of a subject: its minimum module count, a stored 0 counting as 3.
std::int32_t PublishThreshold(std::int32_t minimumModul) {
    // Only an exact 0 is replaced: a minimum of 0 gives 3, while 1 stays 1 and 5 stays 5.
    return minimumModul == 0 ? kDefaultMinimumModul : minimumModul;
}

}  // namespace

// The index points into the subjects of the last class detail. Everything the other subject
// methods need is stored here first (index, numeric id, a copy of the subject), and then
// FillManageMateriListModul requests the modules for that id.
void KelasManager::OpenManageMateri(std::int32_t arrayID) {
    auto& subjects = lastkelasdetailResponse.materials;
    if (arrayID < 0 || std::size_t(arrayID) >= subjects.size()) {
        Log::Warn("Subject management: the class detail has no subject " + std::to_string(arrayID));
        return;
    }
    const Materi& m = subjects[std::size_t(arrayID)];
    // The index is kept, not a pointer to the entry, because the module answer, EditMateri and
    // RefreshManageMateri look the entry up again later, when the list may hold other contents.
    lastmaterintarrayid = arrayID;
    if (tminimumModulinmateri) tminimumModulinmateri->text = "Minimum " + std::to_string(m.minimum_modul) + " Modul";
    // Switched on here and off by the answer or the error of the module request started below.
    showLoading(true);
    if (const auto id = lms::TryParseId(m.id_materi)) {
        lastMateriID = *id;
        // A full copy, so the edit form and EditMateri still have the subject if the class
        // detail's list is replaced.
        lastMateri = m;
        if (tnamamateri) tnamamateri->text = ui::escapeRichText(m.nama_materi);
    }
    FillManageMateriListModul();
}

// Clears the old cards at once and builds new ones when the answer arrives. The answer's module
// count also decides whether the subject can be published or copied, so the buttons are set here
// and not in OpenManageMateri.
void KelasManager::FillManageMateriListModul() {
    Log::Info("Refreshing..");
    lms::ClearCards(tempcardmodul);
    // Each request takes the next number, and a handler goes on only if its number is still the
    // latest. With requests 1 and 2 under way, answer 1 is dropped even if it arrives last, so
    // cards of two subjects never mix.
    const int ask = ++manageModulListAsk_;
    Api::Post<ListModulKelasResponse>(endpoint(protocol::kGetListModulDiKelasUrl),
                                      {{"materikelas_id", std::to_string(lastMateriID)}})
        .Then(
            *this,
            [this, ask](const ListModulKelasResponse& answer) {
                // A stale answer leaves the loading indicator on, since the newer request is the
                // one that turns it off.
                if (ask != manageModulListAsk_) return;
                showLoading(false);
                const auto& subjects = lastkelasdetailResponse.materials;
                // Checked again because the list may have changed while the request ran. A
                // negative index becomes a huge number in the cast and fails the test too.
                if (std::size_t(lastmaterintarrayid) < subjects.size()) {
                    const Materi& m = subjects[std::size_t(lastmaterintarrayid)];
                    Show(btnPublishmateri, !m.published);
                    if (m.minimum_modul == 0) Log::Info("minimum modul is 0");
                    // Compared in 64 bits so that the unsigned size and the signed threshold meet
                    // in one signed type. With a stored minimum of 0, two modules give 2 >= 3 and
                    // keep both buttons off, and a third turns them on.
                    const bool enough = std::int64_t(answer.modules.size()) >= PublishThreshold(m.minimum_modul);
                    SetInteractable(btnPublishmateri, enough);
                    SetInteractable(btnCopyMateri, enough);
                }
                // Comes after the buttons, so they are right even in a scene that has no card
                // template or list root.
                if (!cardmodul || !cardmodulroot) return;
                for (const auto& modul : answer.modules) {
                    GameObject& card = cardmodul(*cardmodulroot);
                    lms::SetPartText(&card, {0}, ui::escapeRichText(modul.nama_modul));
                    // The open button keeps the id as a number, 0 if the text is not one, while
                    // the remove button keeps the id's original text.
                    if (auto* open = lms::PartComponent<CardIDHelper>(&card, {1, 0})) open->id = lms::ParseId(modul.id_modul);
                    if (auto* remove = lms::PartComponent<CardIDHelper>(&card, {1, 1})) remove->data1 = modul.id_modul;
                    card.SetActive(true);
                    tempcardmodul.push_back(&card);
                }
            },
            [this, ask](const HttpError&) {
                if (ask != manageModulListAsk_) return;
                Log::Warn("eror create keas");
                showLoading(false);
            });
}

// The order matters: OpenManageMateri writes the name found in the class detail to the label, so
// the name just saved has to be written after it.
void KelasManager::RefreshManageMateri(bool edit) {
    OpenManageMateri(lastmaterintarrayid);
    if (edit && tnamamateri) tnamamateri->text = ui::escapeRichText(lastchangedmateriname);
}

void KelasManager::ShowAddMateri() {
    showForm(panelAddEditMateri, "Buat Mapel Baru", true);
    // ShowEditMateri locks this same field, so it must be unlocked each time the form opens for a
    // new subject.
    if (inputfieldJumlahmodul) inputfieldJumlahmodul->interactable = true;
}

void KelasManager::AddMateri() {
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("New subject: no class chosen yet");
        return;
    }
    // Read once, so the success log shows the name that was sent even if the field has changed by
    // then.
    const std::string name = lms::TextOf(inputfieldmateriname);
    postWrite(protocol::kAddMateriKelasUrl,
              {{"kelas_id", kelasId},
               {"id_owner", userId()},
               {"nama_materi", name},
               {"deskripsi_materi", lms::TextOf(inputfielddeskripsimateri)},
               {"minimum_modul", lms::TextOf(inputfieldJumlahmodul)}},
              {"Gagal Membuat Mapel", "",
               [this, kelasId, name](const protocol::ServerResponds& answer) {
                   Log::Info("idowner:" + userId());
                   Log::Info("kelas_id:" + kelasId);
                   Log::Info("nama_materi:" + name);
                   Log::Info(answer.message);
                   Log::Info(answer.result);
                   notify("Sukses Membuat Mapel", "Mapel telah ditambahkan!");
                   // The new subject is not added locally; it appears once the class detail is
                   // fetched again.
                   GetKelasDetail();
               },
               {}});
}

void KelasManager::ShowEditMateri() {
    showForm(panelAddEditMateri, "Edit Mapel", false);
    // The minimum is part of what the class agreed on: it stays as the subject was created.
    if (inputfieldJumlahmodul) inputfieldJumlahmodul->interactable = false;
    // The input fields get the raw text, unlike the label, which is escaped: an escaped name would
    // be sent back to the server on saving.
    if (inputfieldmateriname) inputfieldmateriname->text = lastMateri.nama_materi;
    if (inputfielddeskripsimateri) inputfielddeskripsimateri->text = lastMateri.deskripsi_materi;
}

void KelasManager::EditMateri() {
    // Both texts are captured before the request, so the local copies updated on success match
    // what was sent and not what the fields hold later.
    const std::string name = lms::TextOf(inputfieldmateriname);
    const std::string description = lms::TextOf(inputfielddeskripsimateri);
    // No minimum is sent, in keeping with the field that ShowEditMateri locks.
    postWrite(protocol::kUpdateMateriKelasUrl,
              {{"id_materi", lastMateri.id_materi},
               {"id_owner", userId()},
               {"nama_materi", name},
               {"deskripsi_materi", description}},
              {"Gagal Update Mapel", "",
               [this, name, description](const protocol::ServerResponds&) {
                   // These three must be set before RefreshManageMateri below, which reads the
                   // list entry and lastchangedmateriname again.
                   lastchangedmateriname = name;
                   lastMateri.nama_materi = name;
                   lastMateri.deskripsi_materi = description;
                   // The class detail's entry is the same subject: it shows the new name as well.
                   auto& subjects = lastkelasdetailResponse.materials;
                   // The index alone is not enough: if the class detail was fetched again during
                   // the request, another subject may stand at that place. The id comparison keeps
                   // it from being overwritten.
                   if (std::size_t(lastmaterintarrayid) < subjects.size() &&
                       subjects[std::size_t(lastmaterintarrayid)].id_materi == lastMateri.id_materi)
                       subjects[std::size_t(lastmaterintarrayid)] = lastMateri;
                   notify("Sukses Update Mapel", "Mapel telah diupdate!");
                   RefreshManageMateri(true);
               },
               {}});
}

void KelasManager::PublishMateriKelas() {
    // The subject's id is fixed when the question is asked, and DoPublishMateriKelas reads it from
    // this field once confirmed. RemoveMateriKelas uses the same field for its own question, so
    // each must set it before calling confirm.
    lastSelectedRemovedUserID = std::to_string(lastMateriID);
    confirm([this] { DoPublishMateriKelas(); }, "Publikasikan Mapel Ini?",
            "Yakin ingin mempublikasikan Mapel ini?,Mapel akan terlihat oleh murid");
}

void KelasManager::DoPublishMateriKelas() {
    postWrite(protocol::kPublishMateriUrl, {{"materikelasID", lastSelectedRemovedUserID}, {"user_id", userId()}},
              {"Gagal Publikasikan Mapel", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Publikasikan Mapel", "Mapel telah dipublikasikan!");
                   // Returns to the class panel before the new detail arrives; the fetch then
                   // brings the subject's published state up to date.
                   Show(panelManageKelas, true);
                   Show(panelManageMateri, false);
                   GetKelasDetail();
               },
               {}});
}

void KelasManager::RemoveMateriKelas() {
    lastSelectedRemovedUserID = std::to_string(lastMateriID);
    confirm([this] { DoRemoveMateriKelas(); }, "Hapus Mapel Ini?",
            "Yakin ingin menghapus mapel ini dari kelas?,semua progress akan di reset!");
}

// Expects RemoveMateriKelas to have stored the subject's id. On success the managed subject no
// longer exists, so its panel is closed and the class detail fetched again.
void KelasManager::DoRemoveMateriKelas() {
    postWrite(protocol::kDeleteMateriKelasUrl, {{"id_materi", lastSelectedRemovedUserID}, {"user_id", userId()}},
              {"Gagal Hapus Mapel", "Mapel ini bukan milik anda!",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Hapus Mapel", "Mapel telah dihapus dari kelas!");
                   Show(panelManageKelas, true);
                   Show(panelManageMateri, false);
                   GetKelasDetail();
               },
               {}});
}

void KelasManager::BackBtnOnMapel() {
    Show(panelManageKelas, true);
    Show(panelManageMateri, false);
    GetKelasDetail();
}

void KelasManager::DoCopyMateri() {
    Log::Info("materiid:" + std::to_string(lastMateriID));
    Log::Info("Kelas id" + selectedKelasId());
}

}  // namespace kampus
