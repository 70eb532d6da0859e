// A screen streaming one video from an address: when the scene starts it hands the address to its
// player, sends the sound to the screen's audio source and prepares the clip; the player's own
// setting decides whether it starts at once.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

class VideoPlayer;

class OnlineVideoLoader : public Component {
public:
    VideoPlayer* videoPlayer = nullptr;
    std::string videoUrl = "yourvideourl";  // the scene sets the real address

protected:
    void Start() override;
};

}  // namespace kampus
