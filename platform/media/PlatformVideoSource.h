// The video source a window engine plays with on this platform (libmpv on the desktop; the browser
// build has none yet, so its screens stay on their thumbnails).
#pragma once

#include <memory>

#include "platform/media/VideoSource.h"

namespace kampus {

std::unique_ptr<VideoSource> MakePlatformVideoSource();

}  // namespace kampus
