// A banner board's usable part: keeps the status answer and opens the banner's picture in the
// scene's detail panel with its web link.
#pragma once

#include "platform/engine/Component.h"
#include "protocol/Banner.h"
#include "world/ImageInfo.h"

namespace kampus {

class DynamicBanner;
class FrameDetailManager;

class DynamicBannerHelper : public Component {
public:
    protocol::BannerWebData bannerWebData;
    class FrameDetailManager* FrameDetailManager = nullptr;  // found in the scene when unset
    DynamicBanner* banner = nullptr;

    // What the detail panel is given for this banner.
    BannerInfo Info() const;
    void OpenBannerImage();
};

}  // namespace kampus
