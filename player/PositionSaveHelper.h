// Remembers where the local player stands in this scene before a scene change (a portal calls it),
// so that entering the scene again puts the player back there.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "player/PositionSaveData.h"

namespace kampus {

class Prefs;

class PositionSaveHelper : public Component {
public:
    // The facing to store instead of the player's own, unless it is (0, 0, 0). Scene data.
    Vec3 targetRotation;

    // Stores the current player's position under the active scene's name (nothing without one).
    void SavePlayerPos();
};

// The stored position of a scene, if one is there and readable.
std::optional<PositionSaveData> StoredPlayerPos(const Prefs& prefs, const std::string& scene);

}  // namespace kampus
