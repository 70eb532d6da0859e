// The pictures of "Dalam Gedung": framed photographs along the north wall of the hall, student
// works and a gallery on the west wall, banner boards and picture boards on the east wall, a
// turning emblem, the sliding picture strip and the moving sky, with the windows they open.
#pragma once

#include "platform/engine/Engine.h"

namespace kampus::scenes {

// `gameUI` is the connected interface's canvas (the windows open on it); `floorY` the hall's floor.
void BuildDalamGedungPictures(Engine& engine, GameObject& gameUI, float floorY);

}  // namespace kampus::scenes
