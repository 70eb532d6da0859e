// The full-size picture viewer of a scene (one per scene): the quiz authoring screen shows an
// option's picture in it. It downloads the bucket path it is given, shows the loading picture
// meanwhile and the error picture after a failure, which the viewer's retry button downloads again.
// A picture is shown at its own size, or shrunk to the panel's picture area when it is larger.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/BucketPictureLoad.h"

namespace kampus::quiz {

class ImageDisplayer : public Component {
public:
    static inline EngineStatic<ImageDisplayer*> instace;  // the scene's viewer while it exists

    std::string loadingTexture, ErrorTexture;  // texture keys
    GameObject* myPanel = nullptr;
    ui::RawImage* myimage = nullptr;
    ui::Text* myText = nullptr;
    bool lastfail = false;
    std::string tempUrl;  // bucket path being shown
    // Bound to RetyDownload by the scene; usable only once a download failed.
    ui::Button* retryButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Shows the panel with `title` and downloads `url` (a bucket path) after 0.5 s.
    void ShowImage(const std::string& url, const std::string& title);
    // Downloads the shown path again, only after a failed download.
    void RetyDownload();
    void DownloadImage(const std::string& link);

    bool downloading() const { return load_.downloading(); }

    // The loading and error pictures are small: shown at this size, not blown up to the room.
    static constexpr float kPlaceholderSize = 128;

private:
    // Sizes the picture area to `w` x `h`, shrunk to fit the room the panel gives it.
    void fit(float w, float h);

    BucketPictureLoad load_;
    std::optional<ui::RectBox> room_;  // the picture area's box as the panel was built
};

}  // namespace kampus::quiz
