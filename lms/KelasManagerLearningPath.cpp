// The student's learning path of the class screen: subjects with their progress, the certificate,
// modules and a module's detail.
#include "core/AuthManager.h"
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/LearningProgress.h"
#include "lms/OpenURLWithAttemp.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "world/OpenURL.h"

namespace kampus {

using lms::SetPartActive;
using lms::SetPartText;
using lms::Show;

namespace {

// A missing button or one without an OpenURL component is passed over, so callers need not check
// for either.
void SetLink(GameObject* button, const std::string& url) {
    if (auto* link = button ? button->GetComponent<OpenURL>() : nullptr) link->url = url;
}

}  // namespace

void KelasManager::OpenListMateriDumy() {
    // The counts start again with each opening, because OnGetProgres adds to them once per
    // answered card.
    totalMapel = 0;
    totalMapelDone = 0;
    Show(btnDownloadSertif, false);
    lms::ClearCards(tempcardListMateri);
    Show(listmateriPanel, true);
    openControlsWindow();
    // Raised in the same call that clears the cards, and before the class check. Progress answers
    // for the cleared cards are therefore dropped even when no new request follows.
    const int ask = ++materiListAsk_;
    const std::string kelasId = selectedKelasId();
    if (kelasId.empty()) {
        Log::Warn("Subject list: no class chosen yet");
        return;
    }
    showLoading(true);
    Api::Post<ListMateriKelasResponse>(endpoint(protocol::kGetMateriKelasUrl), {{"id_kelas", kelasId}})
        .Then(
            *this,
            [this, ask](const ListMateriKelasResponse& answer) {
                if (ask != materiListAsk_) return;
                listMateriKelasResponse = answer;
                // Set before the loop asks for any progress, since OnGetProgres compares the
                // finished subjects with this total.
                totalMapel = std::int32_t(answer.materials.size());
                for (std::size_t i = 0; cardListMateri && rootlistmateri && i < answer.materials.size(); ++i) {
                    const Materi& materi = answer.materials[i];
                    GameObject& card = cardListMateri(*rootlistmateri);
                    tempcardListMateri.push_back(&card);
                    SetPartText(&card, {0, 0}, ui::escapeRichText(materi.nama_materi));
                    SetPartText(&card, {1, 0},
                                ui::escapeRichText(materi.guru_name) + "<br>" + ui::escapeRichText(materi.jadwal));
                    if (auto* helper = card.GetComponent<CardIDHelper>()) {
                        // The card keeps both the subject's id and its position in the list, the
                        // pair that OpenListModul takes.
                        helper->id = lms::ParseId(materi.id_materi);
                        helper->id2 = std::int32_t(i);
                    }
                    card.SetActive(true);
                    // Sends one more request for each card. The loading indicator does not wait
                    // for these: the list is usable first, and the bars fill as the answers come
                    // in.
                    GetPercentageEachCard(materi.id_materi, card);
                }
                showLoading(false);
            },
            [this, ask](const HttpError& e) {
                if (ask == materiListAsk_) logListError(e);
            });
}

void KelasManager::GetPercentageEachCard(const std::string& materiID, GameObject& card) {
    Log::Info("Geting Card Perce:" + materiID);
    // Takes the list's current number without raising it. Raising it here would make each card's
    // request outdate those of the cards before it.
    const int ask = materiListAsk_;
    GameObject* cardObject = &card;
    Api::Post<ListModulKelasResponse>(endpoint(protocol::kGetListModulAndInfoUrl),
                                      {{"materikelas_id", materiID}, {"user_id", userId()}})
        .Then(
            *this,
            [this, ask, cardObject](const ListModulKelasResponse& answer) {
                // The card (and the count it belongs to) went with a newer opening of the list.
                if (ask != materiListAsk_) return;
                const std::int32_t percent = lms::ProgressPercent(answer);
                // The bar gets the percentage as a whole number, 40 and not 0.4 for 40 %, so the
                // slider's range has to match.
                if (auto* bar = lms::PartComponent<ui::Slider>(cardObject, {4})) bar->SetValue(float(percent));
                Log::Info("Percent:" + std::to_string(percent) + "%");
                const bool complete = percent >= 100;
                if (complete) SetPartActive(cardObject, {3}, true);
                OnGetProgres(complete);
            },
            [](const HttpError& e) { Log::Warn("Subject progress: " + e.message); });
}

// Runs once for each progress answer, in whatever order they arrive. With totalMapel 3, the
// results complete, incomplete, complete bring the count to 1, 1, 2 and the button stays hidden;
// three complete ones show it at the third. A failed progress request never gets here, so its
// subject counts as unfinished.
void KelasManager::OnGetProgres(bool complete) {
    if (complete) ++totalMapelDone;
    if (totalMapelDone != totalMapel) {
        Show(btnDownloadSertif, false);
        return;
    }
    Show(btnDownloadSertif, true);
    SetLink(btnDownloadSertif, sertifLink());
}

std::string KelasManager::GetSertifDownloadLink(const std::string&, const std::string&, const std::string& playerName,
                                                const std::string& KelasName) const {
    return lms::SertifKey(playerName, KelasName);
}

// Reads lastKelasName and the player's full name at the moment of the call, so OpenListModul has
// to store the subject's name before it asks for the link.
std::string KelasManager::sertifLink() const {
    const AuthManager* auth = AuthManager::instance.of(engine());
    const std::string key = GetSertifDownloadLink(userId(), Muridmaterikelas_idlast, auth ? auth->fullname : "",
                                                  lastKelasName);
    Log::Info(key);
    return domainSetting.ApiBase + protocol::kDownloadSertifikatUrl + key;
}

void KelasManager::OpenListModul(std::int32_t materiID, std::int32_t arrayID) {
    // The id and the position are remembered so that RefreshListModul can repeat this call
    // unchanged. DoAddModul also reads lastMateriID.
    lastMateriID = materiID;
    Muridmaterikelas_idlast = std::to_string(materiID);
    lastArrayID = arrayID;
    Show(listmodulPanel, true);
    const auto& subjects = listMateriKelasResponse.materials;
    // A position outside the subject list only leaves the title and lastKelasName unchanged; the
    // modules are still requested, by materiID.
    if (arrayID >= 0 && std::size_t(arrayID) < subjects.size()) {
        // Holds the subject's name, not the class's; sertifLink builds the certificate key from
        // it.
        lastKelasName = subjects[std::size_t(arrayID)].nama_materi;
        SetPartText(listmodulPanel, {0, 0}, ui::escapeRichText(lastKelasName));
    } else {
        Log::Warn("Module list: the subject list has no entry " + std::to_string(arrayID));
    }
    // Cleared at once rather than when the answer arrives, so the modules of another subject do
    // not stand under the new title. After a failure the list stays empty.
    lms::ClearCards(tempcardListModul);
    showLoading(true);
    const int ask = ++modulListAsk_;
    Api::Post<ListModulKelasResponse>(endpoint(protocol::kGetListModulAndInfoUrl),
                                      {{"materikelas_id", std::to_string(materiID)}, {"user_id", userId()}})
        .Then(
            *this,
            [this, ask](const ListModulKelasResponse& answer) {
                if (ask != modulListAsk_) return;
                // Kept because OpenDetailModul finds a module by its position in this answer
                // instead of asking the server again.
                listModulKelasResponse = answer;
                for (std::size_t i = 0; cardListModul && rootListmodul && i < answer.modules.size(); ++i) {
                    GameObject& card = cardListModul(*rootListmodul);
                    tempcardListModul.push_back(&card);
                    SetPartText(&card, {0}, ui::escapeRichText(answer.modules[i].nama_modul));
                    // The position that OpenDetailModul takes, not the module's id; it fits only
                    // the answer stored above.
                    if (auto* helper = lms::PartComponent<CardIDHelper>(&card, {1, 0})) helper->id = std::int32_t(i);
                    if (answer.modules[i].is_complete) SetPartActive(&card, {1, 1}, true);
                    card.SetActive(true);
                }
                const std::int32_t percent = lms::ProgressPercent(answer);
                if (progressbarComplete) progressbarComplete->SetValue(float(percent));
                if (tprogressComplete) tprogressComplete->text = "Progres " + std::to_string(percent) + " %";
                // A complete subject offers its own certificate on the module list.
                const bool complete = percent >= 100;
                // Set in both cases, so the certificate address of a subject opened earlier does
                // not stay on the button.
                SetLink(ButtonDownloadSertif, complete ? sertifLink() : "");
                Show(cardDownloadsertif, complete);
                // A request to open the review list counts for one answer: the flag is cleared
                // right after, or each later refresh would open the list again. A failed request
                // leaves it set for the next answer.
                if (lastopenReviewWhenComplete) ShowReviewQuisList();
                lastopenReviewWhenComplete = false;
                showLoading(false);
            },
            [this, ask](const HttpError& e) {
                if (ask == modulListAsk_) logListError(e);
            });
}

void KelasManager::OpenDetailModul(std::int32_t modulArrayId) {
    const auto& modules = listModulKelasResponse.modules;
    // Checked before anything is stored, so a bad position leaves the module shown before
    // untouched.
    if (modulArrayId < 0 || std::size_t(modulArrayId) >= modules.size()) {
        Log::Warn("Module detail: the module list has no entry " + std::to_string(modulArrayId));
        return;
    }
    // The reference points into listModulKelasResponse, which the next module list replaces. What
    // is needed after this call is therefore copied into members and components.
    const protocol::Modul& m = modules[std::size_t(modulArrayId)];
    lastmodulquisid = m.id_quis;
    MuridModulIdlast = m.id_modul;
    Show(detailmodulpanel, true);
    lastmodulname = m.nama_modul;
    if (tnamaModul) tnamaModul->text = ui::escapeRichText(m.nama_modul);
    if (tdeskripsiModul) tdeskripsiModul->text = ui::escapeRichText(m.deskripsi_materi);

    // Parts 1, 2 and 3 are the PDF, the video and the quiz, each shown only if the module has one.
    // Their data is written even when the part is hidden, so nothing from the previous module
    // remains.
    SetPartActive(buttonpanelmodul, {1}, !m.upload_link_materi.empty());
    if (auto* pdf = lms::PartComponent<CardIDHelper>(buttonpanelmodul, {1})) pdf->data1 = m.upload_link_materi;
    SetPartActive(buttonpanelmodul, {2}, !m.video_link_materi.empty());
    if (auto* video = lms::PartComponent<OpenURLWithAttemp>(buttonpanelmodul, {2})) {
        video->url = m.video_link_materi;
        video->kelasManager = this;
    }
    SetPartActive(buttonpanelmodul, {3}, !m.id_quis.empty());
    if (auto* quiz = lms::PartComponent<CardIDHelper>(buttonpanelmodul, {3})) quiz->data1 = m.id_quis;
    // Shown again once the student's attempts of the quiz arrive and there is one.
    SetPartActive(buttonpanelmodul, {4}, false);
    // Comes after part 4 is hidden; the other way round, attempts that were just shown could be
    // hidden again.
    GetReviewQuis(lastmodulquisid);
}

}  // namespace kampus
