/*
 * Filters trigger entries by tag and hands the move to the body's BodyTransit.
 */
#include "world/OffworldTeleporter.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "player/BodyTransit.h"

namespace kampus {

void OffworldTeleporter::OnTriggerEnter(Collider& other) {
    Log::Info("Detect1");
    GameObject& entering = other.gameObject();
    // The tag is read from the collider's own object, so a collider on an untagged child does not
    // trigger the move.
    if (entering.tag != "Player" || !targtet) return;
    Log::Info("Detect2");
    TeleportPlayer(targtet->position(), entering);
}

void OffworldTeleporter::TeleportPlayer(Vec3 pos, GameObject& player) {
    Log::Info("TP");
    BodyTransit::of(player).Transfer(pos, std::nullopt);
}

}  // namespace kampus
