/*
 * Copies a subject into another class in two steps over one shared selection. OpenPanel reloads
 * the target classes, filling the dropdown, the id list and the stored answer in the same order,
 * so the dropdown's value indexes all three. Duplikasi turns that value into names for the
 * question, and its confirmation runs DoDouplikasi, which reads the value again, posts the ids and
 * reports the result. The subject and its source class come from KelasManager.
 */
#include "lms/CopyMapelManager.h"

#include <optional>

#include "core/NotificationSystem.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "lms/LoadingIndicator.h"
#include "lms/ServerRefusal.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"

namespace kampus {

namespace {

// Held by value, so the answer's notification does not depend on lists that may be reloaded while
// the request runs.
struct CopyNames {
    std::string subject, fromKelas, toKelas;
};

// The names the question and the answer's notification show; empty when an index is out of range.
std::optional<CopyNames> NamesOf(const KelasManager& kelas, const protocol::KelasListResponse& targets, int target) {
    const auto& subjects = kelas.lastkelasdetailResponse.materials;
    // A negative subject index turns into a huge unsigned number and fails the size check, so -1
    // gives no names; the target is tested for its sign directly.
    if (std::size_t(kelas.lastmaterintarrayid) >= subjects.size() || target < 0 ||
        std::size_t(target) >= targets.kelas.size())
        return std::nullopt;
    // Escaped because these names are put into messages that carry markup of their own, such as
    // the <br> of the success text.
    return CopyNames{ui::escapeRichText(subjects[std::size_t(kelas.lastmaterintarrayid)].nama_materi),
                     ui::escapeRichText(kelas.lastkelasdetailResponse.nama_kelas),
                     ui::escapeRichText(targets.kelas[std::size_t(target)].nama_kelas)};
}

}  // namespace

void CopyMapelManager::Awake() { kelasManager = gameObject().GetComponent<KelasManager>(); }

void CopyMapelManager::OpenPanel() {
    lms::Show(panel, true);
    GetAllKelas();
}

void CopyMapelManager::GetAllKelas() {
    // The button stays off until an answer brings at least one class, so an empty list or a failed
    // request leaves it disabled.
    if (buttonDupe) buttonDupe->interactable = false;
    if (dropdownkelas) dropdownkelas->options.clear();
    ToidkelasTemp.clear();
    lms::ShowLoading(engine(), true);
    // Numbers this request. If the panel is opened twice quickly, the first answer finds listAsk_
    // at 2 while its own ask is 1 and is dropped; otherwise both answers would append their
    // classes to the same lists.
    const int ask = ++listAsk_;
    const std::string base = kelasManager ? kelasManager->domainSetting.ApiBase : std::string();
    Api::Post<protocol::KelasListResponse>(base + protocol::kGetKelasListUrl,
                                           {{"user_id", engine().prefs().GetString("id")}})
        .Then(
            *this,
            [this, ask](const protocol::KelasListResponse& answer) {
                // The loading indicator is left on here, since the newer request is the one that
                // turns it off.
                if (ask != listAsk_) return;
                kelasListResponse = answer;
                for (const auto& kelas : answer.kelas) {
                    if (dropdownkelas) dropdownkelas->options.push_back(kelas.nama_kelas);
                    if (buttonDupe) buttonDupe->interactable = true;
                    ToidkelasTemp.push_back(kelas.id_kelas);
                }
                if (dropdownkelas) {
                    const int count = int(dropdownkelas->options.size());
                    // The value may date from a longer list: with 3 classes a value of 5 becomes
                    // 2, and with none it becomes 0.
                    if (dropdownkelas->value >= count) dropdownkelas->SetValueWithoutNotify(count > 0 ? count - 1 : 0);
                }
                lms::ShowLoading(engine(), false);
            },
            [this, ask](const HttpError& e) {
                if (ask != listAsk_) return;
                Log::Warn("Error Getting player claass" + e.message);
                lms::ShowLoading(engine(), false);
            });
}

void CopyMapelManager::Duplikasi() {
    const int target = dropdownkelas ? dropdownkelas->value : 0;
    // No names means no KelasManager, no subject or no target class, and then no question is
    // asked.
    const auto names = kelasManager ? NamesOf(*kelasManager, kelasListResponse, target) : std::nullopt;
    if (!names) {
        Log::Warn("Copy: no subject or no target class");
        return;
    }
    if (NotificationSystem* n = NotificationSystem::instance.of(engine()))
        n->ShowConfirmDialog([this] { DoDouplikasi(); }, "Duplikasi Mapel " + names->subject + " ?",
                             "Duplikasi Mapel Ini Dari Kelas " + names->fromKelas + " Ke Kelas " + names->toKelas +
                                 "?,Mapel yang diduplikasi akan dipublish langsung!");
}

void CopyMapelManager::DoDouplikasi() {
    lms::Show(panel, false);
    const int target = dropdownkelas ? dropdownkelas->value : 0;
    const auto names = kelasManager ? NamesOf(*kelasManager, kelasListResponse, target) : std::nullopt;
    // The id list is checked separately because a reload empties it at once, while
    // kelasListResponse keeps the previous classes until the new answer arrives. Having names also
    // proves that kelasManager is not null, which the lines below rely on.
    if (!names || std::size_t(target) >= ToidkelasTemp.size()) {
        Log::Warn("Copy: no subject or no target class");
        return;
    }
    // The request identifies the subject and both classes by id; the names serve only the
    // messages.
    const std::string subjectId = std::to_string(kelasManager->lastMateriID);
    const std::string fromId = kelasManager->selectedKelasId();
    const std::string toId = std::to_string(ToidkelasTemp[std::size_t(target)]);
    Log::Info("selected_materikelasid:" + subjectId);
    Log::Info("from Kelas id" + fromId);
    Log::Info("toidkelas " + toId);
    lms::ShowLoading(engine(), true);
    auto notify = [this](const std::string& title, const std::string& message) {
        if (NotificationSystem* n = NotificationSystem::instance.of(engine())) n->ShowPopUpDialog(title, message);
    };
    Api::Post<protocol::ServerResponds>(kelasManager->domainSetting.ApiBase + protocol::kCopyMapelUrl,
                                        {{"fromidkelas", fromId},
                                         {"toidkelas", toId},
                                         {"selected_materikelasid", subjectId},
                                         {"id_user", engine().prefs().GetString("id")}})
        .Then(
            *this,
            [this, names = *names, notify](const protocol::ServerResponds& answer) {
                // A request that went through can still carry a refusal in its result, so the
                // server's message is shown for anything but success.
                if (answer.result == protocol::kSuccess)
                    notify("Sukses Duplikasi Mapel ", "Mapel " + names.subject + " telah diduplikasi ke kelas " +
                                                          names.toKelas + "<br>jika mau anda bisa mengeceknya sekarang!");
                else notify("Gagal Duplikasi Mapel ", answer.message);
                lms::ShowLoading(engine(), false);
            },
            [this, notify](const HttpError& e) {
                // A failed request whose body holds a server answer is shown to the user; other
                // failures go only to the log.
                if (auto answer = lms::RefusalIn(e))
                    notify("Gagal Duplikasi Mapel ", answer->message);
                else Log::Warn("eror copy  mapel :" + e.message);
                lms::ShowLoading(engine(), false);
            });
}

}  // namespace kampus
