// The class-room window of the main world: the lecturer's page to create, watch and delete their
// room, the page to join a room by code and password, and the world interface's button to open it.
#pragma once

#include "classroom/ClassRoomPanelManager.h"
#include "platform/engine/Engine.h"

namespace kampus::scenes {

// Makes the root object "ClassRoom" holding the manager and its hidden window "ClassRoomPanel"
// (tabs "Buat Ruang Kelas" and "Gabung Ruang Kelas", the join page shown first).
ClassRoomPanelManager& ClassRoomPanelPrefab(Engine& engine);

}  // namespace kampus::scenes
