// The radial emote menu's switch: key L (or a button) opens and closes it by setting the bool
// "Open" on the animators that play the menu's panels.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace kampus {

class Animator;

class RadialMenuUI : public Component {
public:
    std::vector<Animator*> toSwitch;
    bool ON = false;

    void SwitchMenu();

protected:
    void Update() override;
};

}  // namespace kampus
