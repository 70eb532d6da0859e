// The mini-game player's head bob: while the body walks the camera rises and falls on a sine; when
// it stops the camera settles back to its resting height.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class GameObject;
class PlayerOfflineCharacterController;

class OfflineHeadBob : public Component {
public:
    float walkingBobbingSpeed = 14;
    float bobbingAmount = 0.05f;
    PlayerOfflineCharacterController* controller = nullptr;  // found above the bob when not wired
    float defaultPosY = 0;
    float timer = 0;
    GameObject* Targetcamera = nullptr;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kampus
