// The students of the selected class on the member panel: the list, removing one (after asking) and
// enrolling one by user name.
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"

namespace kampus {

void KelasManager::GetManageMurid() {
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("Members: no class chosen yet");
        return;
    }
    showLoading(true);
    // Raised only once a request is certain, so a call without a class does not outdate a list
    // that is still loading.
    const int ask = ++muridListAsk_;
    Api::Post<MuridListResponse>(endpoint(protocol::kGetListMuridKelasUrl), {{"id_kelas", kelasId}})
        .Then(
            *this,
            [this, ask](const MuridListResponse& answer) {
                if (ask != muridListAsk_) return;
                showLoading(false);
                if (tManagejumlahmurid)
                    tManagejumlahmurid->text = "Total " + std::to_string(answer.users.size()) + " Murid";
                lms::ClearCards(tempcardmurid);
                // The total above is already right at this point, even where there is no template
                // or root to build cards with.
                if (!cardmurid || !cardmuridoot) return;
                for (const auto& murid : answer.users) {
                    GameObject& card = cardmurid(*cardmuridoot);
                    lms::SetPartText(&card, {0}, ui::escapeRichText(murid.username));
                    // The remove button carries the student's user id, which is what
                    // RemoveMurid(userID) expects.
                    if (auto* remove = lms::PartComponent<CardIDHelper>(&card, {1, 0})) remove->data1 = murid.user_id;
                    card.SetActive(true);
                    tempcardmurid.push_back(&card);
                }
            },
            [this, ask](const HttpError&) {
                if (ask != muridListAsk_) return;
                Log::Warn("eror create keas");
                showLoading(false);
            });
}

void KelasManager::RemoveMurid(const std::string& userID) {
    // Stored in a member because the confirmed action takes no argument and reads it from there.
    // RemoveModulKelas writes the same member, so the value holds only until the next removal is
    // asked for.
    lastSelectedRemovedUserID = userID;
    confirm([this] { RemoveMurid(); }, "Hapus Murid Ini?",
            "Yakin ingin menghapus murid ini dari kelas?,semua progress akan di reset!");
}

void KelasManager::RemoveMurid() {
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("Remove member: no class chosen yet");
        return;
    }
    // Two users go into the form: id_user is the one signed in who makes the request, murid_id the
    // student who leaves the class.
    postWrite(protocol::kRemoveMuridKelasUrl,
              {{"id_kelas", kelasId}, {"id_user", userId()}, {"murid_id", lastSelectedRemovedUserID}},
              {"Gagal Hapus Murid", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Hapus Murid", "Murid telah dihapus dari kelas!");
                   // The list is loaded again instead of taking out one card, so the total and the
                   // cards come from the same answer.
                   GetManageMurid();
               },
               {}});
}

void KelasManager::AddMuridKelas() {
    const std::string kelasId = selectedKelasId();
    const std::string username = lms::TextOf(tinputUSername);
    if (kelasId.empty()) {
        Log::Warn("Add member: no class chosen yet");
        return;
    }
    // An empty name is answered with a message and no request is sent.
    if (username.empty()) {
        notify("Gagal Tambah Murid", "Tulis nama pengguna murid terlebih dahulu!");
        return;
    }
    postWrite(protocol::kAddMuridKelasUrl, {{"id_kelas", kelasId}, {"id_user", userId()}, {"username", username}},
              {"Gagal Tambah Murid", "",
               [this](const protocol::ServerResponds&) {
                   notify("Sukses Tambah Murid", "Murid telah ditambahkan ke kelas!");
                   // Emptied only after a success; a name that was refused stays in the field to
                   // be corrected.
                   if (tinputUSername) tinputUSername->text.clear();
                   GetManageMurid();
               },
               {}});
}

}  // namespace kampus
