// The picture of an option in its row of a question card: downloaded from the bucket after 0.5 s,
// the loading picture meanwhile and the error picture after a failure, which a retry downloads again.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "quiz/BucketPictureLoad.h"

namespace kampus::quiz {

class QuisOptionImageManager : public Component {
public:
    std::string link;  // bucket path
    std::string loadingTexture, ErrorTexture;  // texture keys
    bool lastfail = false;
    ui::RawImage* image = nullptr;  // the view the picture is drawn in

    // Keeps `link` and downloads it after 0.5 s.
    void StartDownload(const std::string& link);
    // Shows the view and downloads `link` again, only after a failed download.
    void RetyDownload();
    void DownloadImage(const std::string& link);

private:
    BucketPictureLoad load_;
};

}  // namespace kampus::quiz
