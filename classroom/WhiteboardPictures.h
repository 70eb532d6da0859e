// The whiteboard's own pictures, drawn in code: one while the material downloads, one when the room
// has no material (or it could not be fetched). Registered once per engine under fixed keys.
#pragma once

#include "platform/engine/Engine.h"

namespace kampus::classroom {

inline constexpr const char* kDownloadingPicture = "classroom/whiteboard/downloading";
inline constexpr const char* kNoMateriPicture = "classroom/whiteboard/nomateri";

// Registers both under their keys (again is harmless).
void RegisterWhiteboardPictures(Engine& engine);

}  // namespace kampus::classroom
