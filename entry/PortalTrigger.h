// The trigger volume of a portal object in the world: raises onPlayerEnter when the local player
// walks into the box around the object, which the scene binds to a PortalHelper operation.
#pragma once

#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class PortalTrigger : public Component {
public:
    // Half the size of the box, along the world axes, centred on the object.
    Vec3 halfExtents{2, 2, 1};
    Event<> onPlayerEnter;

    bool Contains(Vec3 point) const;

protected:
    void Update() override;

private:
    // The game state's current player, or else the player object this client owns (kept once found:
    // a search of a crowded scene by every gate each frame would cost more than the whole walk).
    GameObject* localPlayer();

    GameObject* owned_ = nullptr;  // valid while ownedAlive_ is
    std::weak_ptr<void> ownedAlive_;
    bool seenPlayer_ = false;
    bool wasInside_ = false;
};

}  // namespace kampus
