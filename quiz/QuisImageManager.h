// The picture of a question in its card: downloaded from the bucket after 0.5 s, laid out as wide as
// the picture up to `maxWidth` (and as tall as it is at that width, or `maxHeight` without
// `useImageHeight`), and then the card measured anew so that it grows to hold it. A failed download
// shows the error picture until a retry brings the picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayout.h"
#include "quiz/BucketPictureLoad.h"

namespace kampus::quiz {

class QuisImageManager : public Component {
public:
    std::string link;  // bucket path
    std::string loadingTexture, ErrorTexture;  // texture keys
    bool lastfail = false;
    std::int32_t maxWidth = 700;
    std::int32_t maxHeight = 200;
    bool useImageHeight = true;
    ui::RawImage* image = nullptr;  // the view the picture is drawn in

    // Downloads `link` after 0.5 s.
    void StartDownload();
    // Shows the view and downloads `link` again, only after a failed download.
    void RetyDownload();
    void DownloadImage(const std::string& link);
    // The card (two levels above the view) measures anew: its vertical layout off, 0.2 s, on again.
    void RefreshLayout();

    static constexpr double kRelayoutSeconds = 0.2;

protected:
    // A card hidden while it was being measured gets its layout back, to measure when shown again.
    void OnDisable() override;

private:
    void applyPreferredSize(const render::PixelImage& picture);
    Routine RelayoutCard();

    BucketPictureLoad load_;
    ui::VerticalLayout* switchedOff_ = nullptr;
};

}  // namespace kampus::quiz
