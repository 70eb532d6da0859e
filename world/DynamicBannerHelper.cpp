/*
 * Joins the picture key from the board's renderers with the orientation and link from the status
 * answer that DynamicBanner stored here, and hands the result to the detail panel.
 */
#include "world/DynamicBannerHelper.h"

#include "platform/engine/Engine.h"
#include "world/DynamicBanner.h"
#include "world/FrameDetailManager.h"

namespace kampus {

BannerInfo DynamicBannerHelper::Info() const {
    BannerInfo info;
    if (banner && banner->meshRenderer) info.image = banner->meshRenderer->texture;
    // Read second, so the raw image's key wins when a board has both.
    if (banner && banner->rawImage) info.image = banner->rawImage->texture;
    // Any orientation other than landscape counts as portrait.
    info.image_orientation = bannerWebData.orientation == protocol::kBannerLandscape ? ImageOrientation::landscape
                                                                                      : ImageOrientation::portait;
    info.url = bannerWebData.linkurl;
    return info;
}

void DynamicBannerHelper::OpenBannerImage() {
    // The member of the same name hides the class, hence the qualified type.
    kampus::FrameDetailManager* panel =
        FrameDetailManager ? FrameDetailManager : engine().FindObjectOfType<kampus::FrameDetailManager>(true);
    if (!panel) return;
    const BannerInfo info = Info();
    panel->OpenBannerPanel(info);
    panel->curentLink = info.url;
}

}  // namespace kampus
