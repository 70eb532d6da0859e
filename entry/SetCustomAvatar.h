// A fixed outfit for a model that no user dresses (the non-player characters): set once, when its
// object starts.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/kit/CharacterModel.h"

namespace kampus {

class SetCustomAvatar : public Component {
public:
    int hat = 0;
    int acce = 1;
    int tsirt = 3;
    int pants = 3;
    int shoe = 3;
    kit::CharacterModel* curent = nullptr;

protected:
    void Start() override;
};

}  // namespace kampus
