// What a body transfer (BodyTransit) switches: movement and the character collider are switched off
// first so nothing drags the body back, then on again.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

// Implemented by the parts of a player that move its body (the movement controller, the character
// collider); the transfer switches them through this.
class BodyMovementPart {
public:
    virtual ~BodyMovementPart() = default;
    virtual void SetBodyMovementEnabled(bool enabled) = 0;
};

// Seconds between switching off and placing the body, and between placing and switching on.
inline constexpr double kBodyTransferSettle = 0.5;
inline constexpr double kBodyTransferResume = 0.2;

// Switches every movement part of the player's tree.
void SetBodyMovementEnabled(GameObject& player, bool enabled);

}  // namespace kampus
