/*
 * Collects the BodyMovementPart components of the player's tree, then passes the same flag to
 * each.
 */
#include "player/BodyTransfer.h"

#include <vector>

namespace kampus {

void SetBodyMovementEnabled(GameObject& player, bool enabled) {
    std::vector<BodyMovementPart*> parts;
    player.GetComponentsInChildren(parts);
    for (auto* p : parts) p->SetBodyMovementEnabled(enabled);
}

}  // namespace kampus
