/*
 * Shows one bucket picture in a panel and keeps its path in `tempUrl`, where the delayed download
 * and a retry both read it. A download clears `lastfail`; its result sets the flag again, and the
 * retry button with it. The picture area is fitted once for the placeholder and again for the
 * picture that arrives.
 */
#include "quiz/ImageDisplayer.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace kampus::quiz {

void ImageDisplayer::Awake() { instace = this; }

void ImageDisplayer::OnDestroy() {
    if (instace.of(engine()) == this) instace = nullptr;
}

void ImageDisplayer::ShowImage(const std::string& url, const std::string& title) {
    if (myPanel) myPanel->SetActive(true);
    if (myText) myText->text = title;
    tempUrl = url;
    Log::Info(std::string("is active:") + (gameObject().activeInHierarchy() ? "True" : "False"));
    load_.RequestAfterDelay(*this, [this] { DownloadImage(tempUrl); });
}

void ImageDisplayer::RetyDownload() {
    if (!lastfail) return;
    if (myPanel) myPanel->SetActive(true);
    DownloadImage(tempUrl);
}

void ImageDisplayer::DownloadImage(const std::string& link) {
    lastfail = false;
    if (!myimage) return;
    if (retryButton) retryButton->interactable = false;
    // An empty link keeps the old picture, so its size is kept too.
    if (!link.empty()) fit(kPlaceholderSize, kPlaceholderSize);
    load_.Fetch(*this, *myimage, link, {loadingTexture, ErrorTexture},
                {.failures = true, .emptyPath = true, .pathFirst = true},
                [this](PictureResult result, const render::PixelImage* picture) {
                    lastfail = result == PictureResult::Failed;
                    if (retryButton) retryButton->interactable = lastfail;
                    if (picture) fit(float(picture->width), float(picture->height));
                });
}

void ImageDisplayer::fit(float w, float h) {
    // Remembered before the first resize, or the room would shrink along with the pictures.
    if (!room_) room_ = myimage->rect;
    if (w <= 0 || h <= 0) return;
    // Capped at 1: a room of 400 x 300 and a picture of 800 x 300 give 0.5, hence 400 x 150.
    const float scale = std::min({1.f, room_->w / w, room_->h / h});
    myimage->rect.w = w * scale;
    myimage->rect.h = h * scale;
}

}  // namespace kampus::quiz
