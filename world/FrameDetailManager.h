// The scene's one detail panel: shows a framed picture or a banner large, with a zoom slider, the
// credits of a photograph and, for banners, a button that opens the banner's web link.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/ImageInfo.h"

namespace kampus {

// One variant of a layout: its root and the widgets the panel drives while it is shown.
struct FrameLayoutVariant {
    GameObject* root = nullptr;
    ui::Slider* slider = nullptr;
    ui::Image* image = nullptr;
    ui::Text* title = nullptr;  // credits layout only
};

class FrameDetailManager : public Component {
public:
    bool isOpen = false;
    ui::Slider* selectedSlider = nullptr;
    ui::Image* selectedImage = nullptr;
    ui::Text* selectedTitle = nullptr;
    ui::Text* desc = nullptr;
    std::string curentLink;
    GameObject* LinkButton = nullptr;

    // Title, picture, zoom and credits; one variant per ImageOrientation.
    GameObject* creditsLayout = nullptr;
    std::array<FrameLayoutVariant, 4> creditsVariants{};
    // Picture and zoom only; landscape and portrait.
    GameObject* plainLayout = nullptr;
    std::array<FrameLayoutVariant, 2> plainVariants{};

    void OpenPanel(const imageInfo& detail);
    void OpenBannerPanel(const BannerInfo& detail);
    void OpenLink();
    void ClosePanel();

protected:
    void Update() override;

private:
    void showPlain(ImageOrientation orientation, const std::string& image);
    void select(const FrameLayoutVariant& variant);
};

}  // namespace kampus
