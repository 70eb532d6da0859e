// The full-size picture viewer of a scene (one per scene): the quiz authoring screen shows an
// option's picture in it. It downloads the bucket path it is given, shows the loading picture
// meanwhile and the error picture after a failure, which the viewer's retry button downloads again.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kampus::quiz {

class ImageDisplayer : public Component {
public:
    static ImageDisplayer* instace;  // the scene's viewer while it exists

    std::string loadingTexture, ErrorTexture;  // texture keys
    GameObject* myPanel = nullptr;
    ui::RawImage* myimage = nullptr;
    ui::Text* myText = nullptr;
    bool lastfail = false;
    std::string tempUrl;  // bucket path being shown
    ui::Button* retryButton = nullptr;  // bound to RetyDownload by the scene

    void Awake() override;
    void OnDestroy() override;

    // Shows the panel with `title` and downloads `url` (a bucket path) after 0.5 s.
    void ShowImage(const std::string& url, const std::string& title);
    void RetyDownload();
    void DownloadImage(const std::string& link);
};

}  // namespace kampus::quiz
