/*
 * Builds the lecturer's quiz authoring windows: the question list with its actions, the settings,
 * the question form and the preview. The managers sit on the shared root, not in the windows, so
 * hiding a window leaves them active. Each build function creates the widgets and stores their
 * pointers in the manager that works with them, and clicks lead back into that manager. Card
 * buttons go through a CardIDHelper, which passes on the ids of the card clicked. The module
 * window and this screen take turns: opening one hides the other, and closing brings it back.
 */
#include "scenes/prefabs/ManageQuisPanelPrefab.h"

#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "quiz/ButtonOpsiImageQuizManageHelper.h"
#include "quiz/UploadGambarOpsiQuisHelper.h"
#include "quiz/UploadGambarSoalQuisHelper.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/ImageDisplayerPrefab.h"
#include "scenes/prefabs/KelasWindow.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/QuisPanelPrefab.h"

namespace kampus::scenes {
namespace {

constexpr float kScreenW = 960, kScreenH = 620;
// 960 - 48 - 24 = 888: the list's side margins first, then the room for the bar.
constexpr float kCardW = kScreenW - 48 - 24;  // inside the list, clear of its scroll bar
constexpr float kCardH = 60;
constexpr float kFormW = 1000, kFormH = 660;
constexpr float kOptionTop = 176, kOptionStep = 62;
constexpr float kPreviewW = 1040, kPreviewH = 680;

ui::Button& cardButton(GameObject& box, const char* name, float x, float w, const char* label, ui::Color colour) {
    ui::Button& b = MakeButton(box, name, At(x, 0, w, 42), label, colour);
    b.fontSize = 16;
    // The button's click goes to the helper, which raises Onlicked or Onlicked2 with the card's
    // ids. Whoever makes the card subscribes to those events, so the button itself needs no
    // knowledge of the question.
    auto& helper = b.gameObject().AddComponent<CardIDHelper>();
    OnClick(b, helper, &CardIDHelper::Onclick);
    return b;
}

// The list of questions and the screen's actions.
void buildScreen(GameObject& root, KelasManager& kelas, ManageQuisManager& manage, ManageQuisPanel& out) {
    // No controls are given back on closing, because the user returns to the module window and not
    // to the world.
    KelasWindow w = MakeKelasWindow(root, "ManageQuisPanel", "Kelola Kuis", false, Centered(0, 0, kScreenW, kScreenH));
    manage.ManageQuisPAnel = &w.root;
    // Copies the pointer now, so the module window must already be built when this runs.
    manage.manageModulPanel = kelas.panelManageModul;
    out.close = &w.close;
    // Added to the handler from MakeKelasWindow that hides this window, so one click both hides it
    // and shows the module window again. The panel is read from kelas at the time of the click.
    w.close.onClick.Subscribe([&kelas] { lms::Show(kelas.panelManageModul, true); }, manage.lifetime());
    manage.tjumlahquis = &MakeText(w.root, "JumlahSoal", At(24, 60, 400, 28), "", 18);

    // One row of six actions, 142 wide each.
    auto action = [&](const char* name, int slot, const char* label, ui::Color colour) -> ui::Button& {
        // Slots are 154 apart, a 142 button and a gap of 12; slot 5 starts at 794 and ends at 936,
        // which keeps the 24 margin on the right.
        ui::Button& b = MakeButton(w.root, name, At(24 + float(slot) * 154, 98, 142, 44), label, colour);
        b.fontSize = 16;
        return b;
    };
    out.settings = &action("SettingsButton", 0, "Pengaturan", style::kAccent);
    out.addSoal = &action("AddSoalButton", 1, "Tambah Soal", style::kGood);
    // This button and the export and import ones are only created here; ManageQuisPanelPrefab
    // connects them, as their targets are not passed to this function.
    out.showPreview = &action("PreviewButton", 2, "Preview", style::kAccent);
    out.exportSoal = &action("ExportButton", 3, "Export Soal", style::kAccent);
    out.importSoal = &action("ImportButton", 4, "Import Soal", style::kAccent);
    out.hapusQuis = &action("DeleteQuisButton", 5, "Hapus Quis", style::kDanger);
    OnClick(*out.settings, manage, &ManageQuisManager::ShowEditQuisPanel);
    OnClick(*out.addSoal, manage, &ManageQuisManager::ShowAddSoalQuis);
    OnClick(*out.hapusQuis, manage, &ManageQuisManager::OpenRemoveQuis);

    manage.cardsoalquisroot = &MakeKelasList(w.root, 156, 24, kScreenW, kScreenH);
    // Acts as the prefab for a question card: each call builds a new card and connects its four
    // buttons, so no card is left without handlers.
    manage.cardsoalquisprefab = [&manage](GameObject& parent) -> GameObject& {
        GameObject& card = ManageSoalCard(parent);
        // Children are reached by position: 0 is the question text and 1 the button box. Inside
        // the box the order is edit, delete, add picture, remove picture, so a change in
        // ManageSoalCard must be repeated here.
        GameObject& box = card.child(1);
        // Editing needs the card's second number as well as the question id, so it listens to
        // Onlicked2; the other three use the id alone.
        box.child(0).GetComponent<CardIDHelper>()->Onlicked2.Subscribe(
            [&manage](int id, int index) { manage.ShowEditSoalQuis(id, index); }, manage.lifetime());
        box.child(1).GetComponent<CardIDHelper>()->Onlicked.Subscribe(
            [&manage](int id) { manage.OpenRemoveSoalQuis(id); }, manage.lifetime());
        box.child(2).GetComponent<CardIDHelper>()->Onlicked.Subscribe(
            [&manage](int id) { manage.OpenUploadGambarQuis(id); }, manage.lifetime());
        box.child(3).GetComponent<CardIDHelper>()->Onlicked.Subscribe(
            [&manage](int id) { manage.OpenRemoveGambarQuis(id); }, manage.lifetime());
        return card;
    };
}

// A numeric setting: its label, its input with the lower bound, and its save button that asks first.
void settingRow(GameObject& window, float y, const char* label, const char* name, std::int32_t minimum,
                const char* what, ManageQuisManager& manage, ui::InputField*& input, InputFieldMinimumINT*& rule,
                BtnSimpanTest*& save) {
    MakeText(window, std::string(name) + "Label", At(24, y, 300, 26), label, 18);
    // The last three parameters are references to pointers: this fills the manager's input field
    // and the result's rule and save button directly.
    input = &MakeInput(window, std::string(name) + "Input", At(24, y + 30, 300, 44), "");
    rule = &input->gameObject().AddComponent<InputFieldMinimumINT>();
    rule->minimumValue = minimum;
    ui::Button& button = MakeButton(window, std::string(name) + "SaveButton", At(340, y + 30, 176, 44), "Simpan",
                                    style::kGood);
    save = &button.gameObject().AddComponent<BtnSimpanTest>();
    save->what = what;
    // Both settings end in the same DoUpdateQuis call; `what` is the part that differs between
    // their save buttons.
    save->OnOke = [&manage] { manage.DoUpdateQuis(); };
    OnClick(button, *save, &BtnSimpanTest::TestSimpan);
}

void buildSettings(GameObject& root, ManageQuisManager& manage, ManageQuisPanel& out) {
    KelasWindow w = MakeKelasWindow(root, "EditQuisPanel", "Pengaturan Kuis", false, Centered(0, 0, 560, 300));
    manage.editQuisPanel = &w.root;
    // A score cannot be negative, and a quiz lasts at least one minute.
    settingRow(w.root, 70, "Skor minimum untuk lulus", "Skor", 0, "skor minimum", manage, manage.tminimumskor,
               out.minimumSkor, out.saveSkor);
    settingRow(w.root, 170, "Durasi (menit)", "Durasi", 1, "durasi quis", manage, manage.tdurasiquis, out.minimumDurasi,
               out.saveDurasi);
}

// One picture button of option `letter`, on the row of that option's input.
void optionButton(GameObject& form, const std::string& letter, TypeButon type, float x, float y, float w,
                  const char* label, ui::Color colour, ManageQuisManager& manage, ui::InputField& input,
                  AddEditQuisManager& list) {
    // Indexed by the enum's value, so the names must stay in the order ADDEDIT, DELETE, LIHAT,
    // counted from 0. The option letter is added to keep names distinct, as in
    // "HapusGambarButtonc".
    static const char* const kNames[] = {"GambarButton", "HapusGambarButton", "LihatGambarButton"};
    ui::Button& b = MakeButton(form, kNames[int(type)] + letter, At(x, y, w, 48), label, colour);
    b.fontSize = 16;
    auto& helper = b.gameObject().AddComponent<ButtonOpsiImageQuizManageHelper>();
    helper.opsi = letter;
    helper.typeButon = type;
    helper.manageQuis = &manage;
    // Ties the picture button to the answer input on its own row.
    helper.selectedEditText = &input;
    switch (type) {
    case TypeButon::ADDEDIT: OnClick(b, helper, &ButtonOpsiImageQuizManageHelper::AddEditGambar); break;
    case TypeButon::DELETE: OnClick(b, helper, &ButtonOpsiImageQuizManageHelper::DeleteGambar); break;
    case TypeButon::LIHAT: OnClick(b, helper, &ButtonOpsiImageQuizManageHelper::LihatGambar); break;
    }
    // Starts hidden; the helper lists kept below give AddEditQuisManager access to each button.
    b.gameObject().SetActive(false);
    // The order is by option, then by type: option c's delete button is entry 2 * 3 + 1 = 7 of the
    // 15.
    list.buttonOpsiImageQuizManageHelpers.push_back(&helper);
}

void buildForm(GameObject& root, ManageQuisManager& manage, AddEditQuisManager& list) {
    KelasWindow w = MakeKelasWindow(root, "AddEditSoalQuisPanel", "Soal Kuis", false, Centered(0, 0, kFormW, kFormH));
    manage.addeditsoalquisPanel = &w.root;
    MakeText(w.root, "SoalLabel", At(24, 60, 300, 24), "Soal", 17);
    manage.tsoal = &MakeInput(w.root, "SoalInput", At(24, 86, kFormW - 48, 80), "Tulis soal");
    manage.tsoal->multiLine = true;
    // Addresses of the manager's five separate fields, so that the loop can fill them by index, a
    // to e.
    ui::InputField** inputs[] = {&manage.tjawaban1, &manage.tjawaban2, &manage.tjawaban3, &manage.tjawaban4,
                                 &manage.tjawaban5};
    for (int i = 0; i < 5; ++i) {
        const std::string letter(1, char('a' + i));
        // Rows are 62 apart: option c stands at 176 + 124 = 300.
        const float y = kOptionTop + float(i) * kOptionStep;
        MakeText(w.root, "Letter" + letter, At(24, y + 10, 30, 28), letter + ".", 19);
        ui::InputField& input = MakeInput(w.root, "Jawaban" + letter, At(60, y, 560, 48), "Jawaban " + letter);
        *inputs[i] = &input;
        optionButton(w.root, letter, TypeButon::ADDEDIT, 632, y, 160, "Tambah Gambar", style::kAccent, manage, input,
                     list);
        optionButton(w.root, letter, TypeButon::DELETE, 804, y, 84, "Hapus", style::kDanger, manage, input, list);
        // Ends at 900 + 76 = 976, level with the right edge of the question input.
        optionButton(w.root, letter, TypeButon::LIHAT, 900, y, 76, "Lihat", style::kQuiet, manage, input, list);
    }
    // The first free line after five options: 176 + 310 = 486.
    const float below = kOptionTop + 5 * kOptionStep;
    MakeText(w.root, "JawabanBenarLabel", At(24, below + 6, 200, 26), "Jawaban benar", 18);
    // The choices are in the same order as the answer rows, so choice index 2 is option c. Adding
    // an option means extending this list, the inputs array and the loop count together.
    manage.dropjawaban = &MakeDropdown(w.root, "JawabanBenar", At(220, below, 120, 44), {"a", "b", "c", "d", "e"});
    ui::Button& add =
        MakeButton(w.root, "AddButton", {24, -22, 220, 50, ui::Anchor::BottomLeft}, "Tambah Soal", style::kGood);
    // Takes exactly the same place as the add button. The manager receives both objects below, and
    // just one of them should be shown at a time, depending on whether a question is new or being
    // edited.
    ui::Button& update = MakeButton(w.root, "UpdateButton", {24, -22, 220, 50, ui::Anchor::BottomLeft}, "Simpan Soal",
                                    style::kGood);
    OnClick(add, manage, &ManageQuisManager::DoTambahSoalQuis);
    OnClick(update, manage, &ManageQuisManager::DoUpdateSoalQuis);
    manage.addbtn = &add.gameObject();
    manage.updatebtn = &update.gameObject();
}

// The quiz as students see it, in server order, nothing selectable.
void buildPreview(GameObject& root, ReviewQuisManager& preview) {
    KelasWindow w =
        MakeKelasWindow(root, "PreviewQuisPanel", "Preview Kuis", false, Centered(0, 0, kPreviewW, kPreviewH));
    preview.reviewquispanel = &w.root;
    preview.rootListsoal = &MakeKelasList(w.root, 64, 24, kPreviewW, kPreviewH);
    // Uses the quiz panel's own card builder, so a change to QuisCard shows in the preview too. No
    // click handler is attached here.
    preview.cardprefabsoal = QuisCard;
}

}  // namespace

// Builds a bare card: the buttons raise their helpers' events, but nothing listens until
// cardsoalquisprefab subscribes. The child order is part of the contract with that function.
GameObject& ManageSoalCard(GameObject& parent) {
    auto& card = MakePanel(parent, "SoalCard", At(0, 0, kCardW, kCardH), ui::Color::rgb(0x2a3548));
    GameObject& c = card.gameObject();
    MakeText(c, "Soal", At(16, 8, kCardW - 520, 44), "", 17);
    auto& box = MakePanel(c, "Buttons", {-12, 0, 496, 42, ui::Anchor::Right}, ui::Color::rgb(0, 0));
    // The box is there for layout alone and is fully transparent, so it must not catch clicks
    // meant for what lies under it.
    box.blocksInput = false;
    GameObject& b = box.gameObject();
    cardButton(b, "EditButton", 0, 90, "Edit", style::kAccent);
    cardButton(b, "DeleteButton", 100, 90, "Hapus", style::kDanger);
    cardButton(b, "GambarButton", 200, 146, "Tambah Gambar", style::kGood);
    // Ends at 356 + 140 = 496, the full width of the box; a wider button needs a wider box.
    cardButton(b, "HapusGambarButton", 356, 140, "Hapus Gambar", style::kQuiet);
    c.SetActive(false);  // the screen shows it once filled
    return c;
}

// Expects kelas to have its module window and "Kelola Kuis" button set already, as both are read
// during the build.
ManageQuisPanel ManageQuisPanelPrefab(GameObject& root, KelasManager& kelas) {
    ManageQuisPanel out;
    // The managers come first, because the build functions store widgets in them and bind clicks
    // to them.
    out.manage = &root.AddComponent<ManageQuisManager>();
    out.form = &root.AddComponent<AddEditQuisManager>();
    out.preview = &root.AddComponent<ReviewQuisManager>();
    out.files = &root.AddComponent<ImportExportSoalQuisHelper>();
    root.AddComponent<UploadGambarSoalQuisHelper>();
    root.AddComponent<UploadGambarOpsiQuisHelper>();
    ManageQuisManager& manage = *out.manage;

    // Each window draws over the one it is opened from.
    buildScreen(root, kelas, manage, out);
    buildSettings(root, manage, out);
    buildForm(root, manage, *out.form);
    buildPreview(root, *out.preview);
    // These three buttons exist only after buildScreen has filled `out`, so they are connected
    // after it.
    OnClick(*out.showPreview, *out.preview, &ReviewQuisManager::StartReview);
    OnClick(*out.exportSoal, *out.files, &ImportExportSoalQuisHelper::OpenExportSoalJawaban);
    OnClick(*out.importSoal, *out.files, &ImportExportSoalQuisHelper::OpenImportSoalJawaban);
    // Over the question form, whose option pictures it shows.
    out.viewer = ImageDisplayerPrefab(root);

    // The module window's "Kelola Kuis" carries the module and its quiz.
    if (auto* open = kelas.btnmanageQuis ? kelas.btnmanageQuis->GetComponent<CardIDHelper>() : nullptr)
        open->Onlicked2.Subscribe([&kelas, &manage](int modulID, int quisID) {
            // Hides the module window before the quiz screen opens; the close handler in
            // buildScreen is the counterpart that shows it again. When the button or its
            // CardIDHelper is absent, this whole connection is left out.
            lms::Show(kelas.panelManageModul, false);
            manage.OpenManageQuis(modulID, quisID);
        }, manage.lifetime());
    return out;
}

}  // namespace kampus::scenes
