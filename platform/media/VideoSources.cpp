#include "platform/media/VideoSources.h"

#include <algorithm>

#include "platform/media/PlatformVideoSource.h"
#include "platform/media/VideoPlayer.h"

namespace kampus {

VideoSources::VideoSources(Engine& engine) {
    if (engine.config().headless) return;  // -batchmode: no pictures to show, no sound to play
    make = MakePlatformVideoSource;
}

void VideoSources::waitIo(int ms) {
    if (players_.empty()) return;
    const int each = std::max(1, ms / int(players_.size()));
    for (VideoPlayer* player : players_)
        if (player->source() && player->source()->waitFrame(each)) return;
}

}  // namespace kampus
