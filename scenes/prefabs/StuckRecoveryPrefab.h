// The stuck-recovery button of the world's interface, and the watch that offers the way back to a
// player who fell below the world or wandered far outside it.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "player/IamStuckHelper.h"

namespace kampus::scenes {

// What counts as outside a scene: below `lowestHeight`, or farther than `radius` across the ground
// from `center`; and the point the recovery carries the player to.
struct StuckBounds {
    float lowestHeight;
    Vec3 center;
    float radius;
    Vec3 backPoint;
};

// The bounds of a world scene whose square ground of `groundSize` lies centred on the origin at
// the world floor height: a fall of 5 units below the floor, or a step well past the ground's
// corners, is outside; the way back leads onto the floor at the spawn point.
StuckBounds WorldGroundBounds(float groundSize);

struct StuckRecovery {
    IamStuckHelper& helper;
    ui::Button& button;
};

// The root object "StuckRecovery" (the helper, active from the scene's start) and the button
// "StuckButton" in `hud`.
StuckRecovery StuckRecoveryPrefab(Engine& engine, GameObject& hud, const StuckBounds& bounds);

}  // namespace kampus::scenes
