// A set of video screens that take turns: one shows and sounds, the others are hidden, silent and
// paused. Next and previous buttons page through them, wrapping at both ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace kampus {

class MultipleVideoEnable : public Component {
public:
    // Each screen carries a MeshRenderer (its surface), a VideoAudioSource and a VideoPlayer.
    std::vector<GameObject*> BaseGO;
    std::int32_t index = 0;

    void NextVid();
    void PreVideo();

protected:
    void Start() override;

private:
    void Show(std::int32_t screen);
};

}  // namespace kampus
