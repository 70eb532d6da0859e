/*
 * Fetches the picture of an answer option after a delay and remembers a failure for the retry. It
 * leaves the view's size and the card's layout alone.
 */
#include "quiz/QuisOptionImageManager.h"

#include "platform/log/Log.h"

namespace kampus::quiz {

void QuisOptionImageManager::StartDownload(const std::string& path) {
    // Stored because the delayed download and any later retry read `link`, not the argument.
    link = path;
    Log::Info(std::string("is active:") + (gameObject().activeInHierarchy() ? "True" : "False"));
    load_.RequestAfterDelay(*this, [this] { DownloadImage(link); });
}

void QuisOptionImageManager::RetyDownload() {
    if (!lastfail) return;
    gameObject().SetActive(true);
    DownloadImage(link);
}

void QuisOptionImageManager::DownloadImage(const std::string& path) {
    lastfail = false;
    if (!image) return;
    load_.Fetch(*this, *image, path, {loadingTexture, ErrorTexture}, {.failures = true, .emptyPath = true},
                [this](PictureResult result, const render::PixelImage*) {
                    if (result == PictureResult::Failed) lastfail = true;
                });
}

}  // namespace kampus::quiz
