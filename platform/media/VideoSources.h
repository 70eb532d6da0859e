// Which video sources an engine's players get: libmpv in the window, none in -batchmode (a player
// there does nothing and costs nothing), whatever a test installs. One per engine
// (engine.service<VideoSources>()); it also lets a test wait for real decoding (waitIo).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/VideoSource.h"

namespace kampus {

class VideoPlayer;

class VideoSources : public EngineService {
public:
    explicit VideoSources(Engine& engine);

    // Makes the source of one player; a null result leaves that player idle.
    std::function<std::unique_ptr<VideoSource>()> make;

    void waitIo(int ms) override;

private:
    friend class VideoPlayer;
    std::vector<VideoPlayer*> players_;  // those with a source, for waitIo
};

}  // namespace kampus
