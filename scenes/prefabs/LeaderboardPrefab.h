// The mini-game's top-ten board: a standing board in the world that the player uses, and its window
// with ten rows, the player's own best, a loading line and "Tutup".
#pragma once

#include "minigame/leaderboard/MinigameLeaderboard.h"
#include "platform/engine/Engine.h"
#include "player/UIClickable3D.h"

namespace kampus::scenes {

struct Leaderboard {
    MinigameLeaderboard* board = nullptr;  // on the root "MinigameLeaderboard"
    UIClickable3D* use = nullptr;          // on the standing board's face: opens the window
};

inline constexpr const char* kLeaderboardTooltip = "Lihat 10 Besar Mini Game";
inline constexpr int kLeaderboardRowCount = protocol::kLeaderboardRows;

// The window (hidden) on a canvas of its own, and the standing board with its foot at `foot`, its
// face towards `yawDeg` (0: towards +z).
Leaderboard LeaderboardPrefab(Engine& engine, Vec3 foot, float yawDeg);

}  // namespace kampus::scenes
