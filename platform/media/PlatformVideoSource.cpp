/*
 * Supplies the mpv video source with its default options: system audio, pictures up to 640 wide.
 */
#include "platform/media/PlatformVideoSource.h"

#include "platform/media/MpvVideoSource.h"

namespace kampus {

std::unique_ptr<VideoSource> MakePlatformVideoSource() {
    return std::make_unique<MpvVideoSource>(MpvVideoSource::Options{});
}

}  // namespace kampus
