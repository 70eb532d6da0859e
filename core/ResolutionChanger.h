// The desktop's resolution toggle: full screen at the largest resolution, or a half-size window.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace kampus {

class ResolutionChanger : public Component {
public:
    int originalWidth = 0;
    int originalHeight = 0;
    bool isHalfResolution = false;
    ui::Button* switchResolutionButton = nullptr;

    void ToggleResolution();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace kampus
