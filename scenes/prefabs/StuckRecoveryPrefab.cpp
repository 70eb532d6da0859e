#include "scenes/prefabs/StuckRecoveryPrefab.h"

#include "player/PlayerStat.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kFallBelowFloor = 5;
// The ground is square: its corners lie at 0.71 of its size from the centre.
constexpr float kRadiusPerGroundSize = 0.75f;

}  // namespace

StuckBounds WorldGroundBounds(float groundSize) {
    // The fixed point of the recovery lies 3 units under the spawn point; in these scenes the floor
    // is right under the spawn point, so the way back leads onto it instead of under it.
    Vec3 back = IamStuckHelper::kBackPoint;
    back.y = PlayerStat::kSpawnPoint.y;
    return {kWorldFloorY - kFallBelowFloor, {0, 0, 0}, groundSize * kRadiusPerGroundSize, back};
}

StuckRecovery StuckRecoveryPrefab(Engine& engine, GameObject& hud, const StuckBounds& bounds) {
    auto& helper = engine.CreateObject("StuckRecovery").AddComponent<IamStuckHelper>();
    helper.lowestHeight = bounds.lowestHeight;
    helper.worldCenter = bounds.center;
    helper.worldRadius = bounds.radius;
    helper.backPoint = bounds.backPoint;
    // Under the player count and ping, out of the way of the travel bar and the chat.
    auto& button = MakeButton(hud, "StuckButton", {-12, 84, 190, 40, ui::Anchor::TopRight}, "Saya Nyangkut",
                              style::kQuiet);
    button.fontSize = 16;
    OnClick(button, helper, &IamStuckHelper::AskToTP);
    return {helper, button};
}

}  // namespace kampus::scenes
