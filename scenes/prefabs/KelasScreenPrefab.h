// The class screen of a world scene: its panels (class choice, the lecturer's class detail, the
// student's subjects, modules, module detail, quiz attempts, the PDF viewer, the quiz and its
// authoring), their card templates, and the bar of the class room spot. Every panel starts hidden
// and has a close button.
#pragma once

#include "lms/KelasManager.h"
#include "lms/PDFMateriDisplayer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "scenes/prefabs/KelasAuthoringPrefab.h"
#include "scenes/prefabs/ManageQuisPanelPrefab.h"
#include "scenes/prefabs/QuisPanelPrefab.h"

namespace kampus::scenes {

struct KelasScreen {
    KelasManager* kelas = nullptr;
    PDFMateriDisplayer* pdf = nullptr;
    GameObject* pdfPanel = nullptr;
    // At the class room spot: the student's subjects, the lecturer's class detail, and the way back.
    GameObject* roomBar = nullptr;
    ui::Button* openMapel = nullptr;
    ui::Button* openDetail = nullptr;
    ui::Button* back = nullptr;
    KelasAuthoring authoring;
    QuisPanel quiz;
    ManageQuisPanel manageQuiz;
};

// The screen on a canvas of its own; `PositionRk` and `tclassName` are the class room spot's.
KelasScreen KelasScreenPrefab(Engine& engine);

}  // namespace kampus::scenes
