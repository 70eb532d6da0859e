// The lecturer's quiz authoring screen on the class screen: the question list with its actions, the
// quiz settings window, the question form with the option picture buttons, the preview and the
// picture viewer. The
// module window's "Kelola Kuis" opens it; closing it shows the module window again.
#pragma once

#include "lms/KelasManager.h"
#include "platform/ui/Button.h"
#include "quiz/AddEditQuisManager.h"
#include "quiz/BtnSimpanTest.h"
#include "quiz/ImportExportSoalQuisHelper.h"
#include "quiz/InputFieldMinimumINT.h"
#include "quiz/ManageQuisManager.h"
#include "quiz/ReviewQuisManager.h"
#include "scenes/prefabs/ImageDisplayerPrefab.h"

namespace kampus::scenes {

struct ManageQuisPanel {
    ManageQuisManager* manage = nullptr;
    AddEditQuisManager* form = nullptr;
    ReviewQuisManager* preview = nullptr;
    ImportExportSoalQuisHelper* files = nullptr;
    InputFieldMinimumINT* minimumSkor = nullptr;
    InputFieldMinimumINT* minimumDurasi = nullptr;
    BtnSimpanTest* saveSkor = nullptr;
    BtnSimpanTest* saveDurasi = nullptr;
    // The screen's row of actions, and its close button.
    ui::Button* settings = nullptr;
    ui::Button* addSoal = nullptr;
    ui::Button* showPreview = nullptr;
    ui::Button* exportSoal = nullptr;
    ui::Button* importSoal = nullptr;
    ui::Button* hapusQuis = nullptr;
    ui::Button* close = nullptr;
    ImageDisplayerView viewer;  // an option's picture, full size
};

// Adds the authoring components to the class screen's object and builds their windows under it;
// build it after the class windows, whose module window it opens from.
ManageQuisPanel ManageQuisPanelPrefab(GameObject& root, KelasManager& kelas);

// A question of the list: [0] question text, [1] box of [0] edit, [1] delete, [2] picture and
// [3] remove-picture buttons, each with its own CardIDHelper.
GameObject& ManageSoalCard(GameObject& parent);

}  // namespace kampus::scenes
