// Caps the frame rate at 60 frames per second when its scene starts.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

class SetFpsLimit : public Component {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Awake() override;
};

}  // namespace kampus
