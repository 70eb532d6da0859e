// The moving sky: drifts the sky texture through two global shader values every frame and keeps
// the sky dome centred over the player.
#pragma once

#include <array>

#include "platform/engine/Component.h"

namespace kampus {

class DynamicSky : public Component {
public:
    float ssgUvRotateSpeed = 1;
    float ssgUvRotateDistance = 1;
    GameObject* player = nullptr;  // none: the game state's local player, once there is one
    bool sky2d = false;  // a flat sky scrolls along one axis instead of circling
    std::array<float, 2> ssgVector{0, 0};
    GameObject* tr = nullptr;  // own object, set on awake

protected:
    void Awake() override { tr = &gameObject(); }
    void Update() override;
};

}  // namespace kampus
