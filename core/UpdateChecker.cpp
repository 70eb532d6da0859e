#include "core/UpdateChecker.h"

#include "core/GameVersion.h"
#include "core/UpdateDocument.h"
#include "platform/engine/Platform.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"

namespace kampus {

void UpdateChecker::Start() {
    FetchUpdateData(*this, [this](const protocol::UpdateData& data) { Check(data); });
}

void UpdateChecker::Check(const protocol::UpdateData& data) {
    // The Linux desktop build is what desktop users run, so it takes the Windows branch.
    if (Platform::IsWindowsLike()) {
        Log::Info("Checking PC Ver");
        const auto published = PublishedVersion(data.RealGamePCVersion);
        if (published && GameVersion::currentGamePCVersion < *published) ShowUpdatePopup(data);
    } else if (Platform::IsAndroid()) {
        const auto published = PublishedVersion(data.RealGameAndroidVersion);
        if (published && GameVersion::currentGameAndroidVersion < *published) ShowUpdatePopup(data);
    }
}

void UpdateChecker::ShowUpdatePopup(const protocol::UpdateData& updateData) {
    if (updatePopup) updatePopup->SetActive(true);
    if (!updateButton) return;
    const std::string link = Platform::IsAndroid() ? updateData.AndroidLink : updateData.PcLink;
    // A second showing replaces the link rather than opening two.
    updateButton->onClick.Unsubscribe(buttonBinding_);
    buttonBinding_ = updateButton->onClick.Subscribe([link] { Browser::OpenURL(link); }, lifetime());
}

}  // namespace kampus
