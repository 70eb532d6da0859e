// Moves a player's body to another place the safe way: movement controller and character collider
// off, 0.5 s, the body placed, 0.2 s, both on again (spawn, stuck recovery, teleport menu, trigger
// teleporters). Transfers of one body that overlap share the switch: the body gets its movement back
// only when the last of them ends, 0.7 s after it began. The routine belongs to the body, so it ends
// quietly when the player leaves.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class BodyTransit : public Component {
public:
    // The transit of this body (added on first use); its routines end with the body.
    static BodyTransit& of(GameObject& body);

    // Places the body at `position` (world), turned to `rotation` when one is given.
    void Transfer(Vec3 position, std::optional<Quat> rotation);
    bool moving() const { return running_ > 0; }

private:
    Routine run(Vec3 position, std::optional<Quat> rotation);

    int running_ = 0;
};

}  // namespace kampus
