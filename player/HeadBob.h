// The first-person head bob: while the body walks the camera rises and falls on a sine; when it stops
// the camera settles back to its resting height.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace kampus {

class GameObject;
class PlayerCharacterController;

// One frame of bobbing for `target`'s local height (shared with SC_HeadBobber).
void StepHeadBob(GameObject& target, bool moving, float dt, float speed, float amount, float defaultPosY, float& timer);

class HeadBob : public Component {
public:
    float walkingBobbingSpeed = 14;
    float bobbingAmount = 0.05f;
    // The player's own controller, found when the bob wakes: a player object built without the
    // owner-driven controller (the predicted one drops it before it wakes) leaves it null.
    PlayerCharacterController* controller = nullptr;
    float defaultPosY = 0;
    float timer = 0;
    GameObject* Targetcamera = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::weak_ptr<void> controllerAlive_;
};

}  // namespace kampus
