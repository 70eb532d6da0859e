// The announcement window of a world scene: a modal window "Informasi" with the announcements as a
// scrolling list (text, date and picture each) and "Tutup", on a canvas of its own, and the world interface's button that reopens it.
#pragma once

#include "lms/InformasiManager.h"
#include "platform/engine/Engine.h"

namespace kampus::scenes {

// Makes the root object "Informasi" holding the manager and its hidden panel "InformasiPanel", and
// the button "InformasiButton" that reopens it under `hud` (the interface shown once connected),
// below the stuck recovery's button.
InformasiManager& InformasiPanelPrefab(Engine& engine, GameObject& hud);

}  // namespace kampus::scenes
