/*
 * Supplies no video source in the browser, so players stay idle.
 */
#include "platform/media/PlatformVideoSource.h"

namespace kampus {

std::unique_ptr<VideoSource> MakePlatformVideoSource() { return nullptr; }

}  // namespace kampus
