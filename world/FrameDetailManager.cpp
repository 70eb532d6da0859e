/*
 * Shows one variant of one of two layouts and drives its widgets. Both open calls end in select,
 * which stores the chosen variant's slider, image and title; the rest of the class works through
 * those stored pointers. Update then copies the slider's value to the picture's scale while the
 * panel is open.
 */
#include "world/FrameDetailManager.h"

#include "core/GameManager.h"
#include "platform/media/Browser.h"

namespace kampus {
void FrameDetailManager::select(const FrameLayoutVariant& variant) {
    SetShown(variant.root, true);
    selectedSlider = variant.slider;
    selectedImage = variant.image;
    selectedTitle = variant.title;
}

void FrameDetailManager::showPlain(ImageOrientation orientation, const std::string& image) {
    // Variants share one layout, so all are hidden first; otherwise the one shown last would stay
    // visible beside the new one.
    for (const FrameLayoutVariant& v : plainVariants) SetShown(v.root, false);
    SetShown(plainLayout, true);
    SetShown(creditsLayout, false);
    // The plain layout has a wide and a tall variant only; the other shapes show in the wide one.
    select(plainVariants[orientation == ImageOrientation::portait ? 1 : 0]);
    if (selectedImage) selectedImage->texture = image;
}

void FrameDetailManager::OpenPanel(const imageInfo& detail) {
    // A photograph has no link: a banner shown before must not leave its button behind.
    SetShown(LinkButton, false);
    // The creator alone decides the layout: without one, title and description are not shown
    // either.
    if (detail.creator.empty()) {
        showPlain(detail.image_orientation, detail.image);
    } else {
        for (const FrameLayoutVariant& v : creditsVariants) SetShown(v.root, false);
        SetShown(creditsLayout, true);
        SetShown(plainLayout, false);
        // The enum value is the array index, so creditsVariants must keep the order landscape,
        // portait, rect, circle.
        select(creditsVariants[std::size_t(detail.image_orientation)]);
        if (selectedTitle) selectedTitle->text = detail.title;
        if (selectedImage) selectedImage->texture = detail.image;
        if (desc) desc->text = "Foto By : " + detail.creator + "<br>" + detail.description;
    }
    isOpen = true;
}

void FrameDetailManager::OpenBannerPanel(const BannerInfo& detail) {
    SetShown(LinkButton, !detail.url.empty());
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    showPlain(detail.image_orientation, detail.image);
    isOpen = true;
}

void FrameDetailManager::OpenLink() { Browser::OpenURL(curentLink); }

void FrameDetailManager::ClosePanel() {
    SetShown(creditsLayout, false);
    SetShown(plainLayout, false);
    isOpen = false;
    // Gives back the control that OpenBannerPanel took away with DisableLikeGalery.
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
}

void FrameDetailManager::Update() {
    if (!isOpen || !selectedSlider || !selectedImage) return;
    const float v = selectedSlider->value;
    // Scales all three axes alike: a slider at 2 doubles the picture without distorting it.
    selectedImage->gameObject().localScale = {v, v, v};
}

}  // namespace kampus
