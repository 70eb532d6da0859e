// The class screen inside the world: the user's classes, the move to the class room spot and back,
// the lecturer's class detail, and the student's way through subjects, modules and their material.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DomainSetting.h"
#include "lms/PostWrite.h"
#include "platform/http/HttpTypes.h"
#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Accounts.h"
#include "protocol/Learning.h"
#include "protocol/Quiz.h"

namespace kampus {

struct HttpError;

// Builds one card of a list under `parent` (the layout's template); the screen fills it.
using CardTemplate = std::function<GameObject&(GameObject& parent)>;

class KelasManager : public Component {
public:
    using KelasListResponse = protocol::KelasListResponse;
    using KelasDetailResponse = protocol::KelasDetailResponse;
    using ListMateriKelasResponse = protocol::ListMateriKelasResponse;
    using ListModulKelasResponse = protocol::ListModulKelasResponse;
    using Materi = protocol::Materi;
    using ManageModulResponse = protocol::ManageModulResponse;
    using MuridListResponse = protocol::MuridListResponse;

    GameObject* joinPanel = nullptr;
    GameObject* restrictedpanel = nullptr;
    GameObject* createkelaspanel = nullptr;
    static inline EngineStatic<KelasManager*> instance;
    ui::Dropdown* dropdownkelas = nullptr;
    GameObject* btnCreateKelas = nullptr;
    ui::Button* btnJoin = nullptr;
    KelasListResponse kelasListResponse;
    ui::InputField* inputcreateNewkelasName = nullptr;
    GameObject* listmateriPanel = nullptr;
    GameObject* rootlistmateri = nullptr;
    CardTemplate cardListMateri;
    std::vector<GameObject*> tempcardListMateri;
    ListMateriKelasResponse listMateriKelasResponse;
    GameObject* listmodulPanel = nullptr;
    GameObject* rootListmodul = nullptr;
    CardTemplate cardListModul;
    std::vector<GameObject*> tempcardListModul;
    ListModulKelasResponse listModulKelasResponse;
    GameObject* detailmodulpanel = nullptr;
    GameObject* buttonpanelmodul = nullptr;
    ui::Text* tnamaModul = nullptr;
    ui::Text* tdeskripsiModul = nullptr;
    std::vector<std::int32_t> idkelasTemp;
    ui::Text* tclassName = nullptr;
    std::int32_t selectedID = 0;
    GameObject* PositionRk = nullptr;
    ui::Text* tnamakelasDetail = nullptr;
    ui::Text* tjumlahmurid = nullptr;
    CardTemplate cardmateri;
    GameObject* cardmateriroot = nullptr;
    std::vector<GameObject*> tempcardmaterinew;
    KelasDetailResponse lastkelasdetailResponse;
    GameObject* manageKelasPanel = nullptr;
    ui::Text* tnamamateri = nullptr;
    CardTemplate cardmodul;
    GameObject* cardmodulroot = nullptr;
    std::vector<GameObject*> tempcardmodul;
    std::string lastchangedmateriname;
    GameObject* panelAddEditMateri = nullptr;
    ui::InputField* inputfieldmateriname = nullptr;
    ui::InputField* inputfielddeskripsimateri = nullptr;
    ui::InputField* inputfieldJumlahmodul = nullptr;
    ui::Text* tminimumModulinmateri = nullptr;
    Materi lastMateri;
    GameObject* btnPublishmateri = nullptr;
    GameObject* btnCopyMateri = nullptr;
    std::int32_t lastmaterintarrayid = 0;
    GameObject* panelManageModul = nullptr;
    GameObject* panelAddEditModul = nullptr;
    GameObject* buttonUploadPdf = nullptr;
    GameObject* buttonEditYoutubeUrl = nullptr;
    GameObject* buttonManageQuis = nullptr;
    ui::InputField* inputfieldModulname = nullptr;
    ui::InputField* inputfielddeskripsiModul = nullptr;
    ManageModulResponse lastmanageModulResponse;
    GameObject* panelLinkYoutube = nullptr;
    ui::InputField* inputfieldlinkYT = nullptr;
    ui::Text* tnamamodul = nullptr;
    ui::Text* tdeskripsimodul = nullptr;
    std::string lastmodulid;
    GameObject* btnShowPdf = nullptr;
    GameObject* btnShowYT = nullptr;
    GameObject* btnmanageQuis = nullptr;
    GameObject* btnAddQuis = nullptr;
    ui::Text* tManagejumlahmurid = nullptr;
    CardTemplate cardmurid;
    GameObject* cardmuridoot = nullptr;
    std::vector<GameObject*> tempcardmurid;
    std::string lastSelectedRemovedUserID;
    GameObject* panelManageKelas = nullptr;
    GameObject* panelManageMateri = nullptr;
    ui::InputField* tinputUSername = nullptr;
    GameObject* materiDumy1 = nullptr;
    Vec3 lastPost;
    std::string Muridmaterikelas_idlast;
    std::string MuridModulIdlast;
    std::int32_t totalMapel = 0;
    std::int32_t totalMapelDone = 0;
    GameObject* btnDownloadSertif = nullptr;
    std::int32_t lastMateriID = 0;
    std::int32_t lastArrayID = 0;
    ui::Slider* progressbarComplete = nullptr;
    ui::Text* tprogressComplete = nullptr;
    GameObject* ButtonDownloadSertif = nullptr;
    GameObject* cardDownloadsertif = nullptr;
    std::string lastKelasName;
    bool lastopenReviewWhenComplete = false;
    GameObject* reviewQuisPanel = nullptr;
    std::string lastmodulname;
    std::string lastmodulquisid;
    protocol::ReviewQuisListResponse lastReviewQuisRespons;
    GameObject* reviewPanel = nullptr;
    GameObject* rootlistReviewQuis = nullptr;
    CardTemplate cardListReviewQuis;
    std::vector<GameObject*> tempcardListReviewQuis;

    // Where the requests go: the deployment's addresses, as the session service has them.
    DomainSetting domainSetting = DomainSetting::fromSettings();

    // --- classes, the class room spot and the class detail ---
    void OpenJoinPanel();
    void GetAllKelas();
    void OnSwitchDropdown();
    void JumpToKelas();
    void TPBack();
    void GetKelasDetail();
    void GetKelasProgress();
    void CreateNewKelas() {}  // no endpoint creates a class: the button only opens its panel

    // --- the student's learning path ---
    void OpenListMateriDumy();
    void GetPercentageEachCard(const std::string& materiID, GameObject& card);
    void OnGetProgres(bool complete);
    std::string GetSertifDownloadLink(const std::string& userID, const std::string& materiId,
                                      const std::string& playerName, const std::string& KelasName) const;
    void OpenListModul(std::int32_t materiID, std::int32_t arrayID);
    void RefreshListModul() { OpenListModul(lastMateriID, lastArrayID); }
    void OpenDetailModul(std::int32_t modulArrayId);

    // --- the student's quizzes (KelasManagerQuiz.cpp) ---
    // Shows the module detail and reloads the module list, which then shows the attempt list.
    void OpenReviewPanel();
    void GetReviewQuis(const std::string& id_quis);
    void ShowReviewQuisList();
    void AttempQuis(const std::string& id_quis);

    // --- the lecturer's subjects (KelasManagerSubjects.cpp) ---
    void OpenManageMateri(std::int32_t arrayID);
    void FillManageMateriListModul();
    void RefreshManageMateri(bool edit);
    void ShowAddMateri();
    void AddMateri();
    void ShowEditMateri();
    void EditMateri();
    void PublishMateriKelas();
    void DoPublishMateriKelas();
    void RemoveMateriKelas();
    void DoRemoveMateriKelas();
    void BackBtnOnMapel();
    void DoCopyMateri();

    // --- the lecturer's modules (KelasManagerModules.cpp) ---
    void OpenManageModul(std::int32_t id);
    void DoOpenManageModul();
    void ShowAddModul();
    void DoAddModul();
    void ShowEditModul();
    void DoEditModul();
    void ShowEditLinkYTPanel();
    void DoEditLinkYoutubeModul();
    void UploadMateriModul();
    void OnConfirmUploadMateriModul();
    void CreateNewQuis();
    void RemoveModulKelas(const std::string& id);
    void DoRemoveModulKelas();
    void BackBtnOnModul();

    // --- the class's members (KelasManagerMembers.cpp) ---
    void GetManageMurid();
    // A member card's remove button: asks first; the confirmation runs RemoveMurid().
    void RemoveMurid(const std::string& userID);
    void RemoveMurid();
    // Enrols the student whose user name is typed in tinputUSername.
    void AddMuridKelas();

    // The class chosen with JumpToKelas, in decimal; empty before a class was chosen.
    std::string selectedKelasId() const;
    bool isLecturer() const;

protected:
    void Awake() override;
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }

private:
    // One write of the authoring screens (lms/PostWrite.h): the loading indicator shows while it runs.
    using Write = lms::Write;
    void postWrite(const char* file, const Form& form, Write write);
    void notify(const std::string& title, const std::string& message);
    void confirm(std::function<void()> action, const std::string& title, const std::string& message);
    void showForm(GameObject* panel, const std::string& title, bool adding);

    Routine moveToKelas();
    Routine moveBack();
    std::string userId() const;
    std::string endpoint(const char* file) const { return domainSetting.ApiBase + file; }
    std::string sertifLink() const;
    void openControlsWindow();
    void showLoading(bool on);
    void logListError(const HttpError& e);
    GameObject* currentPlayer() const;

    bool hasLastPost_ = false;
    // Each list shows the answer to its newest request only: an older answer that arrives late
    // would otherwise add its cards (and its progress counts) to the newer list.
    int classListAsk_ = 0, detailAsk_ = 0, materiListAsk_ = 0, modulListAsk_ = 0;
    int manageModulListAsk_ = 0, modulInfoAsk_ = 0, muridListAsk_ = 0, reviewQuisAsk_ = 0;
};

}  // namespace kampus
