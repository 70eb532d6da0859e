#include "scenes/prefabs/KelasAuthoringPrefab.h"

#include "scenes/prefabs/KelasCards.h"
#include "scenes/prefabs/KelasWindow.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "world/OpenURL.h"

namespace kampus::scenes {
namespace {

constexpr float kW = kKelasWindowW;
constexpr float kButtonH = 40;

// The subject management window: name, minimum, its actions and its module cards.
void buildMateriPanel(GameObject& root, KelasManager& kelas, CopyMapelManager& copy) {
    KelasWindow w = MakeKelasWindow(root, "ManageMateriPanel", "", false);
    kelas.panelManageMateri = &w.root;
    kelas.tnamamateri = &w.title;
    w.close.label = "Kembali";
    OnClick(w.close, kelas, &KelasManager::BackBtnOnMapel);
    kelas.tminimumModulinmateri = &MakeText(w.root, "Minimum", At(24, 58, 400, 28), "", 18);

    // One row of actions, 130 wide each, below the minimum.
    auto action = [&](const char* name, float slot, const char* label, ui::Color colour) -> ui::Button& {
        return MakeButton(w.root, name, At(24 + slot * 142, 96, 130, kButtonH), label, colour);
    };
    ui::Button& edit = action("EditButton", 0, "Edit", style::kAccent);
    ui::Button& publish = action("PublishButton", 1, "Publish", style::kGood);
    ui::Button& remove = action("DeleteButton", 2, "Hapus", style::kDanger);
    ui::Button& dupe = action("CopyButton", 3, "Duplikasi", style::kAccent);
    ui::Button& addModul = action("AddModulButton", 4, "Tambah Modul", style::kGood);
    kelas.btnPublishmateri = &publish.gameObject();
    kelas.btnCopyMateri = &dupe.gameObject();
    OnClick(edit, kelas, &KelasManager::ShowEditMateri);
    OnClick(publish, kelas, &KelasManager::PublishMateriKelas);
    OnClick(remove, kelas, &KelasManager::RemoveMateriKelas);
    dupe.onClick.Subscribe([&kelas, &copy] {
        kelas.DoCopyMateri();
        copy.OpenPanel();
    }, kelas.lifetime());
    OnClick(addModul, kelas, &KelasManager::ShowAddModul);

    MakeText(w.root, "ListTitle", At(24, 148, 300, 26), "Modul", 18);
    kelas.cardmodulroot = &MakeKelasList(w.root, 180, 24);
    kelas.cardmodul = [&kelas](GameObject& parent) -> GameObject& {
        GameObject& card = LecturerModulCard(parent);
        PartHelper(card, {1, 0}).Onlicked.Subscribe([&kelas](int id) {
            kelas.panelManageMateri->SetActive(false);
            kelas.panelManageModul->SetActive(true);
            kelas.OpenManageModul(id);
        }, kelas.lifetime());
        PartHelper(card, {1, 1}).OnClicked3.Subscribe([&kelas](const std::string& id) { kelas.RemoveModulKelas(id); },
                                                      kelas.lifetime());
        return card;
    };
}

struct Form {
    GameObject& panel;
    GameObject& body;
    ui::InputField& name;
    ui::InputField& description;
    ui::Button& create;
    ui::Button& save;
};

// A subject or module form. The code finds its parts by position: within the panel's second child,
// [1] the title, [3] the name input, [5] the description input, [6] the create and [7] the save
// button; further fields follow them.
Form makeForm(GameObject& root, const std::string& name, const std::string& what) {
    constexpr float w = 620, h = 470;
    auto& panel = MakePanel(root, name, Centered(0, 0, w, h), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    auto& close = MakeButton(p, "CloseButton", {-16, 14, 110, 38, ui::Anchor::TopRight}, "Tutup", style::kQuiet);
    close.onClick.Subscribe([&p] { p.SetActive(false); }, close.lifetime());
    auto& bodyPanel = MakePanel(p, "Form", At(0, 0, w, h), ui::Color::rgb(0, 0));
    bodyPanel.blocksInput = false;
    GameObject& body = bodyPanel.gameObject();
    MakeText(body, "Kind", At(24, 8, 300, 20), what, 14);
    MakeText(body, "Title", At(24, 26, w - 170, 34), "", 24);
    MakeText(body, "NameLabel", At(24, 78, 300, 24), "Nama", 17);
    auto& nameInput = MakeInput(body, "NameInput", At(24, 104, w - 48, 44), "Nama " + what);
    MakeText(body, "DescriptionLabel", At(24, 160, 300, 24), "Deskripsi", 17);
    auto& description = MakeInput(body, "DescriptionInput", At(24, 186, w - 48, 110), "Deskripsi " + what);
    description.multiLine = true;
    auto& create = MakeButton(body, "CreateButton", {24, -24, 200, 50, ui::Anchor::BottomLeft}, "Buat", style::kGood);
    auto& save = MakeButton(body, "SaveButton", {24, -24, 200, 50, ui::Anchor::BottomLeft}, "Simpan", style::kGood);
    p.SetActive(false);
    return {p, body, nameInput, description, create, save};
}

void buildMateriForm(GameObject& root, KelasManager& kelas) {
    Form f = makeForm(root, "AddEditMateriPanel", "Mapel");
    kelas.panelAddEditMateri = &f.panel;
    kelas.inputfieldmateriname = &f.name;
    kelas.inputfielddeskripsimateri = &f.description;
    MakeText(f.body, "MinimumLabel", At(24, 308, 300, 24), "Minimum modul (0: 3 modul)", 17);
    kelas.inputfieldJumlahmodul = &MakeInput(f.body, "MinimumInput", At(24, 334, 200, 44), "3");
    OnClick(f.create, kelas, &KelasManager::AddMateri);
    OnClick(f.save, kelas, &KelasManager::EditMateri);
}

void buildCopyPanel(GameObject& root, CopyMapelManager& copy) {
    KelasWindow w = MakeKelasWindow(root, "CopyMapelPanel", "Duplikasi Mapel", false, Centered(0, 0, 560, 250));
    copy.panel = &w.root;
    MakeText(w.root, "Hint", At(24, 64, 512, 28), "Duplikasi ke kelas:", 18);
    copy.dropdownkelas = &MakeDropdown(w.root, "DropdownKelas", At(24, 98, 512, 44), {});
    copy.buttonDupe = &MakeButton(w.root, "CopyButton", At(24, 176, 250, 50), "Duplikasi", style::kAccent);
    OnClick(*copy.buttonDupe, copy, &CopyMapelManager::Duplikasi);
}

// The module management window: name, description and a button for each thing a module has.
CardIDHelper& buildModulPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "ManageModulPanel", "", false);
    kelas.panelManageModul = &w.root;
    kelas.tnamamodul = &w.title;
    w.close.label = "Kembali";
    OnClick(w.close, kelas, &KelasManager::BackBtnOnModul);
    kelas.tdeskripsimodul = &MakeText(w.root, "Deskripsi", At(24, 64, kW - 48, 150), "", 18);

    // Two rows of three: the material, the video, the quiz; the upper row shows each to the lecturer
    // and the lower row changes it (making the quiz and managing it share one place).
    auto button = [&](const char* name, int col, int row, const char* label, ui::Color colour) -> ui::Button& {
        return MakeButton(w.root, name, At(24 + col * 240, 240 + row * 60, 228, 48), label, colour);
    };
    ui::Button& showPdf = button("ShowPdfButton", 0, 0, "Lihat PDF", style::kAccent);
    ui::Button& upload = button("UploadPdfButton", 0, 1, "Unggah PDF", style::kGood);
    ui::Button& showYT = button("ShowVideoButton", 1, 0, "Tonton Video", style::kAccent);
    ui::Button& editYT = button("EditVideoButton", 1, 1, "Ubah Link Video", style::kGood);
    ui::Button& addQuis = button("AddQuisButton", 2, 1, "Buat Kuis", style::kGood);
    ui::Button& manageQuis = button("ManageQuisButton", 2, 1, "Kelola Kuis", style::kAccent);
    ui::Button& edit = MakeButton(w.root, "EditButton", {24, -24, 228, 48, ui::Anchor::BottomLeft}, "Edit Modul",
                                  style::kAccent);

    auto& pdfHelper = showPdf.gameObject().AddComponent<CardIDHelper>();
    OnClick(showPdf, pdfHelper, &CardIDHelper::Onclick);
    auto& link = showYT.gameObject().AddComponent<OpenURL>();
    OnClick(showYT, link, &OpenURL::Openurl);
    auto& quizHelper = manageQuis.gameObject().AddComponent<CardIDHelper>();
    OnClick(manageQuis, quizHelper, &CardIDHelper::Onclick);
    // The quiz authoring screen (ManageQuisPanelPrefab) listens to it.
    OnClick(upload, kelas, &KelasManager::UploadMateriModul);
    OnClick(editYT, kelas, &KelasManager::ShowEditLinkYTPanel);
    OnClick(addQuis, kelas, &KelasManager::CreateNewQuis);
    OnClick(edit, kelas, &KelasManager::ShowEditModul);

    kelas.btnShowPdf = &showPdf.gameObject();
    kelas.buttonUploadPdf = &upload.gameObject();
    kelas.btnShowYT = &showYT.gameObject();
    kelas.buttonEditYoutubeUrl = &editYT.gameObject();
    kelas.btnAddQuis = &addQuis.gameObject();
    kelas.btnmanageQuis = &manageQuis.gameObject();
    kelas.buttonManageQuis = &manageQuis.gameObject();
    return pdfHelper;
}

void buildModulForm(GameObject& root, KelasManager& kelas) {
    Form f = makeForm(root, "AddEditModulPanel", "Modul");
    kelas.panelAddEditModul = &f.panel;
    kelas.inputfieldModulname = &f.name;
    kelas.inputfielddeskripsiModul = &f.description;
    OnClick(f.create, kelas, &KelasManager::DoAddModul);
    OnClick(f.save, kelas, &KelasManager::DoEditModul);
}

void buildLinkPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "LinkYoutubePanel", "Link Video Materi", false, Centered(0, 0, 620, 240));
    kelas.panelLinkYoutube = &w.root;
    kelas.inputfieldlinkYT = &MakeInput(w.root, "LinkInput", At(24, 76, 572, 44), "https://");
    auto& save = MakeButton(w.root, "SaveButton", At(24, 160, 200, 50), "Simpan", style::kGood);
    OnClick(save, kelas, &KelasManager::DoEditLinkYoutubeModul);
}

GameObject& buildMuridPanel(GameObject& root, KelasManager& kelas, BatchAddMuridHelper& batch) {
    KelasWindow w = MakeKelasWindow(root, "ManageMuridPanel", "Murid Kelas", false);
    kelas.tManagejumlahmurid = &MakeText(w.root, "JumlahMurid", At(24, 60, 300, 28), "", 18);
    kelas.tinputUSername = &MakeInput(w.root, "UsernameInput", At(24, 100, 330, 44), "Nama pengguna murid");
    auto& add = MakeButton(w.root, "AddButton", At(366, 100, 150, 44), "Tambah", style::kGood);
    auto& batchButton = MakeButton(w.root, "BatchAddButton", At(528, 100, 208, 44), "Tambah dari CSV", style::kAccent);
    OnClick(add, kelas, &KelasManager::AddMuridKelas);
    OnClick(batchButton, batch, &BatchAddMuridHelper::BatchAdd);
    kelas.cardmuridoot = &MakeKelasList(w.root, 160, 24);
    kelas.cardmurid = [&kelas](GameObject& parent) -> GameObject& {
        GameObject& card = MuridCard(parent);
        PartHelper(card, {1, 0}).OnClicked3.Subscribe([&kelas](const std::string& id) { kelas.RemoveMurid(id); },
                                                      kelas.lifetime());
        return card;
    };
    return w.root;
}

}  // namespace

KelasAuthoring BuildKelasAuthoring(GameObject& root, KelasManager& kelas) {
    KelasAuthoring a;
    a.copy = &root.AddComponent<CopyMapelManager>();
    a.upload = &root.AddComponent<UploadMateriPdfHelper>();
    a.batch = &root.AddComponent<BatchAddMuridHelper>();
    kelas.panelManageKelas = kelas.manageKelasPanel;

    buildMateriPanel(root, kelas, *a.copy);
    buildMateriForm(root, kelas);
    buildCopyPanel(root, *a.copy);
    a.showPdf = &buildModulPanel(root, kelas);
    buildModulForm(root, kelas);
    buildLinkPanel(root, kelas);
    a.muridPanel = &buildMuridPanel(root, kelas, *a.batch);

    // The class detail: its subject cards open the subject management; two more buttons.
    GameObject& detail = *kelas.manageKelasPanel;
    // Left of the progress button (the last 244 pixels of the row).
    a.newMapel = &MakeButton(detail, "NewMapelButton", At(kW - 564, 58, 150, kButtonH), "Buat Mapel", style::kGood);
    a.openMurid = &MakeButton(detail, "MuridButton", At(kW - 404, 58, 150, kButtonH), "Murid", style::kAccent);
    a.openMurid->onClick.Subscribe([&kelas, murid = a.muridPanel] {
        murid->SetActive(true);
        kelas.GetManageMurid();
    }, kelas.lifetime());
    OnClick(*a.newMapel, kelas, &KelasManager::ShowAddMateri);
    CardTemplate subjectCard = kelas.cardmateri;
    kelas.cardmateri = [&kelas, subjectCard](GameObject& parent) -> GameObject& {
        GameObject& card = subjectCard(parent);
        card.GetComponent<CardIDHelper>()->Onlicked.Subscribe([&kelas](int arrayID) {
            kelas.panelManageKelas->SetActive(false);
            kelas.panelManageMateri->SetActive(true);
            kelas.OpenManageMateri(arrayID);
        }, kelas.lifetime());
        return card;
    };
    return a;
}

}  // namespace kampus::scenes
