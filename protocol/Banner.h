// The banner boards' web exchanges, under the banner base address (the API host root). Plain
// requests, not the API call convention: the status is a form post with one field `id`; the
// picture a GET of kBannerPicturePrefix + id + ".png".
#pragma once

#include <string>

#include "platform/record/Record.h"

namespace kampus::protocol {

inline constexpr const char* kBannerStatusPath = "an/getstatus.php";
inline constexpr const char* kBannerPicturePrefix = "an/images/banner";
// The picture's file name without the folder: "banner" + id + ".png".
inline constexpr const char* kBannerPictureFilePrefix = "banner";

// `status` "Online" shows the board (exact spelling); `orientation` "Landscape" or anything else
// (portrait); `linkurl` may be empty.
struct BannerWebData {
    std::string status, linkurl, orientation;
};
KAMPUS_RECORD(BannerWebData, status, linkurl, orientation)

inline constexpr const char* kBannerOnline = "Online";
inline constexpr const char* kBannerLandscape = "Landscape";

}  // namespace kampus::protocol
