// A video screen that plays while somebody stands in front of it: it shows its thumbnail until the
// first visitor arrives, plays while one is inside its trigger volume and pauses on the last picture
// when they leave.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

class VideoPlayer;

class Controll_Video : public Component {
public:
    std::string thumbnail;  // texture key of the picture shown before the first visit; empty: none
    std::string maintext;   // the surface's own texture, which the player draws into (kept at start)
    VideoPlayer* vidplayer = nullptr;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace kampus
