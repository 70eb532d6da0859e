// A portal's doorway: a trigger volume (the object's BoxCollider, isTrigger) that raises
// onPlayerEnter when the player this client controls walks into it, which the scene binds to a
// PortalHelper operation. Other players' bodies, and bodies that are not players, pass through.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class Collider;

class PortalTrigger : public Component {
public:
    Event<> onPlayerEnter;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace kampus
