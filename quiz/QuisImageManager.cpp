/*
 * Fetches a question's picture, sizes the view to it and then has the card measured again. The
 * result arrives in a callback, which also sets `lastfail`, the flag that lets a retry through.
 */
#include "quiz/QuisImageManager.h"

#include <algorithm>

namespace kampus::quiz {

void QuisImageManager::StartDownload() {
    // `link` is read when the delay ends, so a path set in the meantime is the one downloaded.
    load_.RequestAfterDelay(*this, [this] { DownloadImage(link); });
}

void QuisImageManager::RetyDownload() {
    if (!lastfail) return;
    gameObject().SetActive(true);
    DownloadImage(link);
}

void QuisImageManager::DownloadImage(const std::string& path) {
    // Cleared before the fetch, so a retry does nothing until this download has failed too.
    lastfail = false;
    if (!image) return;
    load_.Fetch(*this, *image, path, {loadingTexture, ErrorTexture}, {},
                [this](PictureResult result, const render::PixelImage* picture) {
                    if (result == PictureResult::Failed) lastfail = true;
                    if (result != PictureResult::Shown || !picture) return;
                    applyPreferredSize(*picture);
                    RefreshLayout();
                });
}

void QuisImageManager::applyPreferredSize(const render::PixelImage& picture) {
    // Only ever narrows: with the default limit 1400 by 600 becomes 700 by 300, while 100 by 50
    // stays as it is.
    const int width = std::min(picture.width, maxWidth);
    image->rect.w = float(width);
    // A picture narrowed to the limit keeps its shape: its full height would leave empty bands.
    image->rect.h = useImageHeight ? float(picture.height) * float(width) / float(picture.width) : float(maxHeight);
}

void QuisImageManager::RefreshLayout() {
    // A hidden card measures itself when it is shown again.
    if (gameObject().activeInHierarchy()) StartRoutine(RelayoutCard());
}

Routine QuisImageManager::RelayoutCard() {
    GameObject* area = gameObject().parent();
    GameObject* card = area ? area->parent() : nullptr;
    ui::VerticalLayout* layout = card ? card->GetComponent<ui::VerticalLayout>() : nullptr;
    if (!layout) co_return;
    layout->SetEnabled(false);
    // Remembered during the wait so that OnDisable can switch the layout back on; null whenever no
    // measuring is under way.
    switchedOff_ = layout;
    co_await Wait(kRelayoutSeconds);
    switchedOff_ = nullptr;
    layout->SetEnabled(true);
}

void QuisImageManager::OnDisable() {
    if (switchedOff_) switchedOff_->SetEnabled(true);
    switchedOff_ = nullptr;
}

}  // namespace kampus::quiz
