// The class room spot of a world scene: an open-air class (a floor, rows of benches and a board with
// the chosen class's name) where the class screen puts the player, facing the board.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace kampus::scenes {

struct KelasRoom {
    GameObject* PositionRk = nullptr;  // where a player stands on arrival
    ui::Text* tclassName = nullptr;    // the board's name sign
};

// The spot centred on `centre` (its floor at centre.y), the board towards -z.
KelasRoom KelasRoomPrefab(Engine& engine, Vec3 centre);

}  // namespace kampus::scenes
