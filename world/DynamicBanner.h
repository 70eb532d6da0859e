// A banner board whose picture is managed on the web host: on start it asks the banner service
// whether its banner is online, and only then shows itself and downloads its picture.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace kampus {

class DynamicBannerHelper;

class DynamicBanner : public Component {
public:
    std::string id;
    std::string statusurl;  // empty: kBannerStatusPath under the banner base
    MeshRenderer* meshRenderer = nullptr;
    ui::RawImage* rawImage = nullptr;
    DynamicBannerHelper* dynamicBannerHelper = nullptr;
    // The banner base address the picture (and the default status address) is found under; empty:
    // the deployment's, from the settings.
    std::string bannerBaseUrl;

    // Where the board's picture is downloaded from.
    std::string pictureUrl() const;

protected:
    void Start() override;

private:
    std::string base() const;
    void downloadPicture();
};

}  // namespace kampus
