/*
 * Loads the user's classes, moves the player to the class room spot and back, and fills the
 * lecturer's class detail. GetAllKelas builds the dropdown options and idkelasTemp side by side,
 * so one index picks both a name and an id. JumpToKelas keeps that index in selectedID, and
 * selectedKelasId() turns it into the id that the class detail and the progress page send. The two
 * moves run as routines: the method starts one and shows the loading indicator, and the routine
 * hides it after a wait and gives the controls back.
 */
#include "lms/KelasManager.h"

#include "core/GameManager.h"
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/LoadingIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"
#include "platform/ui/RichText.h"
#include "player/PlayerStat.h"

namespace kampus {

using lms::SetPartText;
using lms::Show;

// OnDestroy clears this pointer only while it still names this object, so a newer screen that
// registered itself stays registered.
void KelasManager::Awake() { instance = this; }

std::string KelasManager::userId() const { return engine().prefs().GetString("id"); }

GameObject* KelasManager::currentPlayer() const {
    GameManager* game = GameManager::_instace.of(engine());
    return game ? game->_currentPlayer : nullptr;
}

bool KelasManager::isLecturer() const { return LocalPlayerIsLecturer(engine()); }

// The id is empty while selectedID lies outside idkelasTemp, for example while the list is being
// reloaded, and callers then send no request. With idkelasTemp {12, 31} and selectedID 1 the
// result is "31".
std::string KelasManager::selectedKelasId() const {
    if (selectedID < 0 || std::size_t(selectedID) >= idkelasTemp.size()) return {};
    return std::to_string(idkelasTemp[std::size_t(selectedID)]);
}

void KelasManager::showLoading(bool on) { lms::ShowLoading(engine(), on); }

void KelasManager::logListError(const HttpError& e) {
    Log::Warn("Error Getting player claass" + e.message);
    showLoading(false);
}

// A window of the class screen takes the controls, unless another window took them already.
void KelasManager::openControlsWindow() {
    GameManager* game = GameManager::_instace.of(engine());
    if (game && !game->_playerDisableControl) game->DisableControll(true, CursorLockMode::None);
}

// --- classes -------------------------------------------------------------------------------------

void KelasManager::OpenJoinPanel() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableControll(true, CursorLockMode::None);
    Show(joinPanel, true);
    GetAllKelas();
}

void KelasManager::GetAllKelas() {
    // Joining stays off until an answer brings at least one class; an empty answer or a failed
    // request does not turn it on.
    if (btnJoin) btnJoin->interactable = false;
    if (!isLecturer()) Show(btnCreateKelas, false);
    if (dropdownkelas) dropdownkelas->options.clear();
    idkelasTemp.clear();
    // Raised before the check for a user id, so an answer still under way from an earlier call is
    // dropped even when this call sends nothing.
    const int ask = ++classListAsk_;
    if (userId().empty()) {
        Show(restrictedpanel, true);
        return;
    }
    Show(restrictedpanel, false);
    showLoading(true);
    Api::Post<KelasListResponse>(endpoint(protocol::kGetKelasListUrl), {{"user_id", userId()}})
        .Then(
            *this,
            [this, ask](const KelasListResponse& answer) {
                if (ask != classListAsk_) return;  // a newer list was asked for: that one fills the dropdown
                kelasListResponse = answer;
                for (const auto& kelas : answer.kelas) {
                    if (dropdownkelas) dropdownkelas->options.push_back(kelas.nama_kelas);
                    if (btnJoin) btnJoin->interactable = true;
                    // Added in the same pass as the dropdown option, which keeps both lists in one
                    // order: the option at index 2 has its id at index 2.
                    idkelasTemp.push_back(kelas.id_kelas);
                }
                if (dropdownkelas) {
                    const int count = int(dropdownkelas->options.size());
                    // The old choice can lie past the end of a shorter list: value 4 with 2
                    // options becomes 1, and an empty list gives 0. Listeners are not told, since
                    // the user chose nothing.
                    if (dropdownkelas->value >= count) dropdownkelas->SetValueWithoutNotify(count > 0 ? count - 1 : 0);
                }
                showLoading(false);
            },
            [this, ask](const HttpError& e) {
                // A late failure of an older request must not hide the indicator that belongs to
                // the newer one.
                if (ask == classListAsk_) logListError(e);
            });
}

void KelasManager::OnSwitchDropdown() {
    if (btnJoin) btnJoin->interactable = true;
}

void KelasManager::JumpToKelas() {
    const int index = dropdownkelas ? dropdownkelas->value : 0;
    // Both lists are checked because the name comes from one and the id from the other. During a
    // reload idkelasTemp is already empty while kelasListResponse still holds the previous answer.
    if (index < 0 || std::size_t(index) >= kelasListResponse.kelas.size() ||
        std::size_t(index) >= idkelasTemp.size()) {
        Log::Warn("No class to join: the list has no entry " + std::to_string(index));
        return;
    }
    // Checked before anything is stored, so a refused join leaves the selected class, the return
    // spot and the panel as they were.
    GameObject* player = currentPlayer();
    if (!player || !PositionRk) {
        Log::Warn("No player or class room spot to move to");
        return;
    }
    // Read before the routine moves the player; afterwards the spot to return to would be lost.
    lastPost = player->position();
    hasLastPost_ = true;
    selectedID = index;
    Show(joinPanel, false);
    if (tclassName)
        tclassName->text = "Kelas<br>" + ui::escapeRichText(kelasListResponse.kelas[std::size_t(index)].nama_kelas);
    StartRoutine(moveToKelas());
    showLoading(true);
}

Routine KelasManager::moveToKelas() {
    // The routine looks the player up itself. If there is none, the wait and the release below
    // still run, so the screen does not stay locked.
    if (GameObject* player = currentPlayer(); player && PositionRk) {
        player->SetPosition(PositionRk->position());
        // Turned as the marker faces, so an arriving student sees the board and the class's name.
        player->SetRotation(PositionRk->rotation());
    }
    co_await Wait(4);
    Show(joinPanel, false);
    showLoading(false);
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
}

void KelasManager::TPBack() {
    // Before any move to the class room there is no place to go back to.
    if (!hasLastPost_) {
        Log::Warn("TP back: the player has not moved to a class yet");
        return;
    }
    // The controls stay disabled until moveBack enables them after its wait.
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableControll(false, CursorLockMode::Locked);
    StartRoutine(moveBack());
    showLoading(true);
}

Routine KelasManager::moveBack() {
    Log::Info("TP");
    // Only the position is restored, as JumpToKelas saves no rotation.
    if (GameObject* player = currentPlayer()) player->SetPosition(lastPost);
    co_await Wait(4);
    showLoading(false);
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
}

// --- the lecturer's class detail ------------------------------------------------------------------

void KelasManager::GetKelasDetail() {
    GameManager* game = GameManager::_instace.of(engine());
    if (!isLecturer()) {
        Show(manageKelasPanel, false);
        if (game) game->EnableControll();
        return;
    }
    openControlsWindow();
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("Class detail: no class chosen yet");
        return;
    }
    showLoading(true);
    if (tnamakelasDetail) tnamakelasDetail->text = "Nama Kelas:";
    const int ask = ++detailAsk_;
    Api::Post<KelasDetailResponse>(endpoint(protocol::kGetKelasDetailUrl), {{"id_kelas", kelasId}})
        .Then(
            *this,
            [this, ask](const KelasDetailResponse& answer) {
                // Compared before the indicator is touched, so an outdated answer leaves the newer
                // request's indicator on.
                if (ask != detailAsk_) return;
                showLoading(false);
                lastkelasdetailResponse = answer;
                if (tnamakelasDetail) tnamakelasDetail->text = ui::escapeRichText(answer.nama_kelas);
                if (tjumlahmurid) tjumlahmurid->text = "Total " + ui::escapeRichText(answer.jumlah_murid) + " Murid";
                // The old cards go only when the new answer is there; during the request and after
                // a failure the previous ones stay in place.
                lms::ClearCards(tempcardmaterinew);
                if (!cardmateri || !cardmateriroot) return;
                for (std::size_t i = 0; i < answer.materials.size(); ++i) {
                    const Materi& materi = answer.materials[i];
                    GameObject& card = cardmateri(*cardmateriroot);
                    // Part 2 marks a published subject and part 3 an unpublished one. Neither is
                    // switched off here, so the template needs both off for a card to show just
                    // one.
                    lms::SetPartActive(&card, {materi.published ? 2u : 3u}, true);
                    SetPartText(&card, {0, 0}, ui::escapeRichText(materi.nama_materi));
                    // The lecturer tells subjects of one name apart by what they are about.
                    SetPartText(&card, {1}, materi.deskripsi_materi.empty() ? "Tanpa deskripsi"
                                                                            : ui::escapeRichText(materi.deskripsi_materi));
                    // The card carries the position in materials, not the subject's id: the third
                    // card gets 2.
                    if (auto* helper = card.GetComponent<CardIDHelper>()) helper->id = std::int32_t(i);
                    card.SetActive(true);
                    tempcardmaterinew.push_back(&card);
                }
            },
            [this, ask](const HttpError&) {
                if (ask != detailAsk_) return;
                Log::Warn("eror create keas");
                showLoading(false);
            });
}

void KelasManager::GetKelasProgress() {
    // The page also gets the class name from lastkelasdetailResponse, so GetKelasDetail must have
    // been answered for this class first.
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("Progress page: no class chosen yet");
        return;
    }
    // The name is a query value: encoded, so that no name can add to or break the address.
    Browser::OpenURL(domainSetting.WebBase + protocol::kProgressMateriKelasPage + "?" +
                     encodeForm({{"id", kelasId}, {"name", lastkelasdetailResponse.nama_kelas}}));
}

}  // namespace kampus
