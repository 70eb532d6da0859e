#include "entry/PortalHelper.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "player/PositionSaveHelper.h"

namespace kampus {

void PortalHelper::TPTargetScene(const std::string& targetScene) {
    // A portal of a world scene remembers where the player stood, for the way back.
    if (auto* save = gameObject().GetComponent<PositionSaveHelper>()) save->SavePlayerPos();
    engine().prefs().SetString("targetScene", targetScene);
    engine().scenes().LoadScene("LoaderScene");
}

void PortalHelper::TPTamblin() {
    TPTargetScene("TamblinStudio");
    Log::Info("Loading Scene Tamblin..");
}

void PortalHelper::TPLoby() {
    TPTargetScene("Loby");
    Log::Info("Loading Scene Loby..");
}

void PortalHelper::TPDarsana() {
    TPTargetScene("Dalam Gedung");
    Log::Info("Loading Scene Darsana..");
}

}  // namespace kampus
