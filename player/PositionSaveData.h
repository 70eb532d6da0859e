// Where the player stood in a scene when leaving it: stored as JSON text under the scene's name and
// read back once when the scene is entered again.
#pragma once

#include "platform/engine/Math.h"
#include "platform/record/Record.h"

namespace kampus {

struct SavedVector {
    float x = 0, y = 0, z = 0;
    Vec3 vec() const { return {x, y, z}; }
    static SavedVector of(Vec3 v) { return {v.x, v.y, v.z}; }
};
KAMPUS_RECORD(SavedVector, x, y, z)

struct PositionSaveData {
    SavedVector playerPos;  // world position
    SavedVector playerRot;  // world Euler angles, degrees
};
KAMPUS_RECORD(PositionSaveData, playerPos, playerRot)

}  // namespace kampus
