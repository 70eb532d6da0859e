#include "scenes/prefabs/KelasScreenPrefab.h"

#include "lms/CardIDHelper.h"
#include "lms/OpenURLWithAttemp.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/KelasCards.h"
#include "scenes/prefabs/KelasWindow.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "world/OpenURL.h"

namespace kampus::scenes {
namespace {

// Over the world's interface, under the feedback panels.
constexpr int kKelasOrder = 40;
constexpr float kPanelW = kKelasWindowW;
constexpr float kRoomBarW = 540, kRoomBarStudentW = 363;  // the student's bar has no detail button

void buildJoinPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "JoinPanel", "Pilih Kelas", true, Centered(0, 0, 560, 240));
    kelas.joinPanel = &w.root;
    MakeText(w.root, "Hint", At(24, 64, 512, 28), "Kelas yang kamu ikuti:", 18);
    kelas.dropdownkelas = &MakeDropdown(w.root, "DropdownKelas", At(24, 98, 512, 44), {});
    kelas.dropdownkelas->onValueChanged.Subscribe([&kelas](int) { kelas.OnSwitchDropdown(); }, kelas.lifetime());
    kelas.btnJoin = &MakeButton(w.root, "JoinButton", At(24, 166, 250, 50), "Masuk Kelas", style::kGood);
    auto& create = MakeButton(w.root, "CreateKelasButton", At(286, 166, 250, 50), "Buat Kelas", style::kAccent);
    kelas.btnCreateKelas = &create.gameObject();

    // Instead of the list when nobody is logged in: classes belong to accounts.
    auto& restricted = MakePanel(w.root, "RestrictedPanel", At(0, 56, 560, 184), style::kCard);
    MakeText(restricted.gameObject(), "Message", At(24, 10, 512, 150),
             "Kelas hanya untuk pengguna yang masuk dengan akun.<br>Masuk dari menu utama untuk melihat kelasmu.",
             19, ui::TextAlign::Center);
    restricted.gameObject().SetActive(false);
    kelas.restrictedpanel = &restricted.gameObject();

    KelasWindow c = MakeKelasWindow(root, "CreateKelasPanel", "Buat Kelas", false, Centered(0, 0, 560, 260));
    kelas.createkelaspanel = &c.root;
    kelas.inputcreateNewkelasName = &MakeInput(c.root, "NamaKelas", At(24, 70, 512, 44), "Nama kelas");
    MakeText(c.root, "Note", At(24, 124, 512, 50), "Kelas baru dibuat oleh admin kampus.", 17);
    OnClick(MakeButton(c.root, "CreateButton", At(24, 186, 250, 50), "Buat", style::kAccent), kelas,
            &KelasManager::CreateNewKelas);
    create.onClick.Subscribe([&c] { c.root.SetActive(true); }, kelas.lifetime());
}

void buildDetailPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "ManageKelasPanel", "Detail Kelas", true);
    kelas.manageKelasPanel = &w.root;
    kelas.tnamakelasDetail = &w.title;
    kelas.tjumlahmurid = &MakeText(w.root, "JumlahMurid", At(24, 60, 160, 28), "", 18);
    auto& progress = MakeButton(w.root, "ProgressButton", At(kPanelW - 244, 58, 220, 40), "Progres Kelas", style::kAccent);
    OnClick(progress, kelas, &KelasManager::GetKelasProgress);
    MakeText(w.root, "ListTitle", At(24, 104, 400, 26), "Mapel", 18);
    kelas.cardmateriroot = &MakeKelasList(w.root, 136, 24);
    kelas.cardmateri = LecturerMateriCard;
}

void buildMateriPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "ListMateriPanel", "Mapel", true);
    kelas.listmateriPanel = &w.root;
    kelas.rootlistmateri = &MakeKelasList(w.root, 64, 90);
    kelas.cardListMateri = [&kelas](GameObject& parent) -> GameObject& {
        GameObject& card = StudentMateriCard(parent);
        card.GetComponent<CardIDHelper>()->Onlicked2.Subscribe(
            [&kelas](int materiID, int arrayID) { kelas.OpenListModul(materiID, arrayID); }, kelas.lifetime());
        return card;
    };
    auto& sertif = MakeButton(w.root, "DownloadSertifButton", {0, -20, 300, 50, ui::Anchor::Bottom}, "Unduh Sertifikat",
                              style::kGood);
    auto& link = sertif.gameObject().AddComponent<OpenURL>();
    OnClick(sertif, link, &OpenURL::Openurl);
    sertif.gameObject().SetActive(false);
    kelas.btnDownloadSertif = &sertif.gameObject();
}

void buildModulPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "ListModulPanel", "", false);
    kelas.listmodulPanel = &w.root;
    // The subject list shown again below carries progress the student may just have made.
    w.close.onClick.Subscribe([&kelas] { kelas.OpenListMateriDumy(); }, kelas.lifetime());
    MakeText(w.root, "ListTitle", At(24, 58, 300, 26), "Modul", 18);
    kelas.rootListmodul = &MakeKelasList(w.root, 90, 110);
    kelas.cardListModul = [&kelas](GameObject& parent) -> GameObject& {
        GameObject& card = ModulCard(parent);
        PartHelper(card, {1, 0}).Onlicked.Subscribe([&kelas](int index) { kelas.OpenDetailModul(index); },
                                                    kelas.lifetime());
        return card;
    };
    kelas.progressbarComplete = &MakeProgressBar(w.root, "ProgressBar", {24, -56, 460, 30, ui::Anchor::BottomLeft});
    kelas.tprogressComplete = &MakeText(w.root, "ProgressText", {24, -22, 460, 28, ui::Anchor::BottomLeft}, "Progres 0 %", 18);

    auto& card = MakePanel(w.root, "SertifCard", {-24, -20, 230, 70, ui::Anchor::BottomRight}, ui::Color::rgb(0x24563b));
    auto& sertif = MakeButton(card.gameObject(), "DownloadSertifButton", Centered(0, 0, 210, 50), "Unduh Sertifikat",
                              style::kGood);
    auto& link = sertif.gameObject().AddComponent<OpenURL>();
    OnClick(sertif, link, &OpenURL::Openurl);
    card.gameObject().SetActive(false);
    kelas.cardDownloadsertif = &card.gameObject();
    kelas.ButtonDownloadSertif = &sertif.gameObject();
}

// Returns the PDF button's card, whose file the viewer opens.
CardIDHelper& buildDetailModulPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "DetailModulPanel", "", false, Centered(0, 0, 680, 420));
    kelas.detailmodulpanel = &w.root;
    // Back in the module list, a module whose material was just opened shows its check mark.
    w.close.onClick.Subscribe([&kelas] { kelas.RefreshListModul(); }, kelas.lifetime());
    kelas.tnamaModul = &w.title;
    kelas.tdeskripsiModul = &MakeText(w.root, "Deskripsi", At(24, 66, 632, 200), "", 18);
    // The row of buttons: the PDF is its second child, the video its third, the quiz its fourth and
    // the review its fifth.
    auto& row = MakePanel(w.root, "ButtonPanel", {0, -24, 632, 56, ui::Anchor::Bottom}, ui::Color::rgb(0, 0));
    kelas.buttonpanelmodul = &row.gameObject();
    GameObject& r = row.gameObject();
    r.AddChild("Start");  // holds no control: the buttons are the second to fifth children
    auto& read = MakeButton(r, "PdfButton", At(0, 0, 150, 52), "Baca Materi", style::kAccent);
    auto& readCard = read.gameObject().AddComponent<CardIDHelper>();
    OnClick(read, readCard, &CardIDHelper::Onclick);
    auto& video = MakeButton(r, "VideoButton", At(160, 0, 150, 52), "Tonton Video", style::kAccent);
    auto& watch = video.gameObject().AddComponent<OpenURLWithAttemp>();
    OnClick(video, watch, &OpenURLWithAttemp::Openurl);
    auto& quiz = MakeButton(r, "QuizButton", At(320, 0, 150, 52), "Kerjakan Kuis", style::kGood);
    auto& take = quiz.gameObject().AddComponent<CardIDHelper>();
    OnClick(quiz, take, &CardIDHelper::Onclick);
    take.OnClicked3.Subscribe([&kelas](const std::string& id) { kelas.AttempQuis(id); }, kelas.lifetime());
    OnClick(MakeButton(r, "ReviewButton", At(480, 0, 150, 52), "Hasil Kuis", style::kQuiet), kelas,
            &KelasManager::ShowReviewQuisList);
    for (std::size_t i = 1; i < r.childCount(); ++i) r.child(i).SetActive(false);
    return readCard;
}

// The student's finished attempts of the module's quiz; each card opens its review.
void buildAttemptListPanel(GameObject& root, KelasManager& kelas) {
    KelasWindow w = MakeKelasWindow(root, "ReviewQuisPanel", "Hasil Kuis", false, Centered(0, 0, kPanelW, 480));
    kelas.reviewPanel = &w.root;
    kelas.rootlistReviewQuis = &MakeKelasList(w.root, 64, 24, kPanelW, 480);
    kelas.cardListReviewQuis = [&kelas](GameObject& parent) -> GameObject& {
        GameObject& card = AttemptCard(parent);
        PartHelper(card, {4}).Onlicked.Subscribe([&kelas](int index) {
            if (auto* quis = kelas.gameObject().GetComponent<QuisManager>()) quis->ReviewQuis(index);
        }, kelas.lifetime());
        return card;
    };
}

GameObject& buildPdfPanel(GameObject& root, KelasManager& kelas, PDFMateriDisplayer& pdf) {
    KelasWindow w = MakeKelasWindow(root, "PdfViewerPanel", "Materi", false, Centered(0, 0, 1000, 680));
    auto& page = w.root.AddChild("Page").AddComponent<ui::RawImage>();
    page.rect = At(24, 60, 952, 540);
    page.preserveAspect = true;
    pdf.materiPanel = &page;
    pdf.kelasManager = &kelas;
    OnClick(MakeButton(w.root, "PrevButton", {24, -14, 200, 48, ui::Anchor::BottomLeft}, "< Sebelumnya", style::kAccent),
            pdf, &PDFMateriDisplayer::Prev);
    OnClick(MakeButton(w.root, "NextButton", {-24, -14, 200, 48, ui::Anchor::BottomRight}, "Berikutnya >", style::kAccent),
            pdf, &PDFMateriDisplayer::Next);
    return w.root;
}

// The download's progress, drawn over the loading indicator so that it shows while the file arrives.
void buildDownloadProgress(Engine& engine, PDFMateriDisplayer& pdf) {
    auto& root = engine.CreateObject("PdfDownloadProgress");
    root.AddComponent<ui::Canvas>().sortOrder = kPdfProgressOrder;
    auto& box = MakePanel(root, "Box", Centered(0, 90, 380, 80), style::kCard);
    pdf.tdownloadProgress = &MakeText(box.gameObject(), "Text", At(16, 8, 348, 28), "Mengunduh materi", 18,
                                      ui::TextAlign::Center);
    pdf.downloadBar = &MakeProgressBar(box.gameObject(), "Bar", At(16, 42, 348, 26));
    box.gameObject().SetActive(false);
    pdf.downloadProgress = &box.gameObject();
}

// At the class room spot, below the travel buttons: what can be opened there, and the way back.
// Its canvas lies under the class windows, which hide it while they are open.
void buildRoomBar(Engine& engine, KelasScreen& screen) {
    auto& root = engine.CreateObject("KelasBar");
    root.AddComponent<ui::Canvas>().sortOrder = kKelasOrder - 1;
    auto& bar = MakePanel(root, "Bar", {0, 84, kRoomBarW, 60, ui::Anchor::Top}, ui::Color::rgb(0x101826, 0.8f));
    bar.blocksInput = false;
    GameObject& b = bar.gameObject();
    screen.openMapel = &MakeButton(b, "MapelButton", At(8, 8, 170, 44), "Mapel", style::kAccent);
    screen.back = &MakeButton(b, "BackButton", At(185, 8, 170, 44), "Kembali", style::kQuiet);
    screen.openDetail = &MakeButton(b, "DetailButton", At(362, 8, 170, 44), "Detail Kelas", style::kAccent);
    b.SetActive(false);
    screen.roomBar = &b;
}

}  // namespace

KelasScreen KelasScreenPrefab(Engine& engine) {
    auto& root = engine.CreateObject("KelasManager");
    root.AddComponent<ui::Canvas>().sortOrder = kKelasOrder;
    auto& kelas = root.AddComponent<KelasManager>();
    auto& pdf = root.AddComponent<PDFMateriDisplayer>();
    pdf.downloadingTexture = RegisterKelasPicture(engine, KelasPicture::Downloading);
    pdf.nomateritexture = RegisterKelasPicture(engine, KelasPicture::NoMaterial);

    buildJoinPanel(root, kelas);
    buildDetailPanel(root, kelas);
    KelasAuthoring authoring = BuildKelasAuthoring(root, kelas);
    buildMateriPanel(root, kelas);
    buildModulPanel(root, kelas);
    CardIDHelper& readPdf = buildDetailModulPanel(root, kelas);
    buildAttemptListPanel(root, kelas);
    // Built after the module detail, so that the viewer draws over it.
    GameObject& pdfPanel = buildPdfPanel(root, kelas, pdf);
    for (CardIDHelper* button : {&readPdf, authoring.showPdf})
        button->OnClicked3.Subscribe([&pdf, &pdfPanel](const std::string& url) {
            pdfPanel.SetActive(true);
            pdf.LoadPDF(url);
        }, kelas.lifetime());
    buildDownloadProgress(engine, pdf);
    // Last: an attempt and its review draw over the class windows.
    QuisPanel quiz = QuisPanelPrefab(root, kelas);
    ManageQuisPanel manageQuiz = ManageQuisPanelPrefab(root, kelas);

    KelasScreen screen;
    screen.kelas = &kelas;
    screen.pdf = &pdf;
    screen.pdfPanel = &pdfPanel;
    screen.authoring = authoring;
    screen.quiz = quiz;
    screen.manageQuiz = manageQuiz;
    buildRoomBar(engine, screen);
    ui::Button& join = *kelas.btnJoin;
    join.onClick.Subscribe([&kelas, bar = screen.roomBar, detail = screen.openDetail] {
        kelas.JumpToKelas();
        if (kelas.joinPanel->activeSelf()) return;  // nothing to join
        bar->SetActive(true);
        detail->gameObject().SetActive(kelas.isLecturer());
        bar->GetComponent<ui::Panel>()->rect.w = kelas.isLecturer() ? kRoomBarW : kRoomBarStudentW;
    }, kelas.lifetime());
    OnClick(*screen.openMapel, kelas, &KelasManager::OpenListMateriDumy);
    screen.openDetail->onClick.Subscribe([&kelas] {
        kelas.manageKelasPanel->SetActive(true);
        kelas.GetKelasDetail();
    }, kelas.lifetime());
    screen.back->onClick.Subscribe([&kelas, bar = screen.roomBar] {
        bar->SetActive(false);
        kelas.TPBack();
    }, kelas.lifetime());
    return screen;
}

}  // namespace kampus::scenes
