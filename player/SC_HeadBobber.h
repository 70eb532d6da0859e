// The head bob for an object that carries the camera itself: it bobs its own object while the
// movement controller of that object walks. Runs on every process.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class GameObject;
class PlayerCharacterController;

class SC_HeadBobber : public Component {
public:
    float walkingBobbingSpeed = 14;
    float bobbingAmount = 0.05f;
    PlayerCharacterController* controller = nullptr;
    float defaultPosY = 0;
    float timer = 0;
    GameObject* Camera = nullptr;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kampus
