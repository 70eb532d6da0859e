// The lecturer's authoring windows of the class screen: subject management with its form and copy
// panel, module management with its form and video link panel, the member panel, and the "Buat
// Mapel" and "Murid" buttons of the class detail. Built right after the class detail window, so that
// each window draws over the one it was opened from.
#pragma once

#include "lms/BatchAddMuridHelper.h"
#include "lms/CardIDHelper.h"
#include "lms/CopyMapelManager.h"
#include "lms/KelasManager.h"
#include "lms/UploadMateriPdfHelper.h"
#include "platform/ui/Button.h"

namespace kampus::scenes {

struct KelasAuthoring {
    CopyMapelManager* copy = nullptr;
    UploadMateriPdfHelper* upload = nullptr;
    BatchAddMuridHelper* batch = nullptr;
    GameObject* muridPanel = nullptr;
    ui::Button* newMapel = nullptr;   // on the class detail
    ui::Button* openMurid = nullptr;  // on the class detail
    // The module panel's PDF button: the screen opens its viewer on the file it carries.
    CardIDHelper* showPdf = nullptr;
};

// `root` is the class screen's object (holding `kelas`), whose class detail window is built already.
KelasAuthoring BuildKelasAuthoring(GameObject& root, KelasManager& kelas);

}  // namespace kampus::scenes
