// A trigger volume that sends the player walking into it to the position of `targtet` (read at the
// moment of entry), keeping the body's facing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class OffworldTeleporter : public Component {
public:
    GameObject* targtet = nullptr;

    void TeleportPlayer(Vec3 pos, GameObject& player);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace kampus
