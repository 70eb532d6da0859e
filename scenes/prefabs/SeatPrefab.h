// A chair the player can sit on: using its seat sits the local player down facing the chair's way;
// the first movement input stands them up in front of it.
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "player/UIClickable3D.h"
#include "world/KursiHelper.h"

namespace kampus::scenes {

inline constexpr const char* kSeatTooltip = "Duduk";

// A chair standing at `position` (its feet), turned `yawDeg` about the vertical.
KursiHelper& SeatPrefab(Engine& engine, const std::string& name, Vec3 position, float yawDeg);

}  // namespace kampus::scenes
