#include "player/BodyTransfer.h"

#include <vector>

#include "platform/engine/ObjectWatch.h"

namespace kampus {

void SetBodyMovementEnabled(GameObject& player, bool enabled) {
    std::vector<BodyMovementPart*> parts;
    player.GetComponentsInChildren(parts);
    for (auto* p : parts) p->SetBodyMovementEnabled(enabled);
}

Routine TransferBody(GameObject& player, Vec3 position) {
    const auto alive = watchObject(player);
    SetBodyMovementEnabled(player, false);
    co_await Wait(kBodyTransferSettle);
    if (!watchedObject(&player, alive)) co_return;
    player.SetPosition(position);
    co_await Wait(kBodyTransferResume);
    if (!watchedObject(&player, alive)) co_return;
    SetBodyMovementEnabled(player, true);
}

}  // namespace kampus
