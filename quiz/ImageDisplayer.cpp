#include "quiz/ImageDisplayer.h"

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
    load_.Fetch(*this, *myimage, link, {loadingTexture, ErrorTexture},
                {.failures = true, .emptyPath = true, .pathFirst = true},
                [this](PictureResult result, const render::PixelImage*) {
                    lastfail = result == PictureResult::Failed;
                    if (retryButton) retryButton->interactable = lastfail;
                });
}

}  // namespace kampus::quiz
