#include "player/BodyTransfer.h"

#include <vector>

#include "platform/physics/CharacterController.h"
#include "player/PlayerCharacterController.h"

namespace kampus {
namespace {
template <class T>
std::vector<T*> partsOf(GameObject& player) {
    std::vector<T*> parts;
    player.GetComponentsInChildren(parts);
    return parts;
}
}  // namespace

void SetBodyMovementEnabled(GameObject& player, bool enabled) {
    // The movement controller and the character collider every player has, then any other part.
    for (auto* c : partsOf<PlayerCharacterController>(player)) c->SetEnabled(enabled);
    for (auto* c : partsOf<CharacterController>(player)) c->SetEnabled(enabled);
    for (auto* p : partsOf<BodyMovementPart>(player)) p->SetBodyMovementEnabled(enabled);
}

}  // namespace kampus
