// Something the player can use by looking at it from close by: the look-at ray shows its tooltip
// and a click, Return or Space (or the on-screen use button) calls Interact().
#pragma once

#include <string>

namespace kampus {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual const std::string& _interactToolip() const = 0;
    virtual void _interactToolip(std::string tooltip) = 0;
    virtual void Interact() = 0;
};

}  // namespace kampus
