// What a framed picture and a banner hand to the scene's detail panel. Pictures are texture keys
// (a registered picture or a file path), as meshes and image widgets name them.
#pragma once

#include <string>

namespace kampus {

// Selects the frame shape on the wall and the matching layout variant of the detail panel.
enum class ImageOrientation { landscape = 0, portait = 1, rect = 2, circle = 3 };

struct imageInfo {
    std::string title;
    std::string creator;  // empty for pictures without credits
    std::string description;
    ImageOrientation image_orientation = ImageOrientation::landscape;
    std::string image;
};

struct BannerInfo {
    std::string url;  // the banner's web link; empty: no link button
    ImageOrientation image_orientation = ImageOrientation::landscape;
    std::string image;
};

}  // namespace kampus
