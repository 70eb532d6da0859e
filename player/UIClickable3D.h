// The one usable-object component: a tooltip and an event list that the scene wires to what the
// object offers (a lift button, a seat, a teleporter, a picture frame).
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "player/IInteractable.h"

namespace kampus {

class UIClickable3D : public Component, public IInteractable {
public:
    std::string InteractToolip;
    Event<> _OnInteract;

    const std::string& _interactToolip() const override { return InteractToolip; }
    void _interactToolip(std::string tooltip) override { InteractToolip = std::move(tooltip); }
    void Interact() override { _OnInteract.Invoke(); }
};

}  // namespace kampus
