// The pictures hung in the world: a framed photograph (four frame shapes and a label of title and
// photographer), a student-work frame and a gallery board, each usable by the look-at ray. Each
// faces +z turned by `yawDeg`.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "scenes/prefabs/PictureWindowPrefab.h"
#include "world/GaleryHelper.h"
#include "world/OgohFrameHelper.h"
#include "world/PhotoFrameObject.h"

namespace kampus::scenes {

inline constexpr const char* kGaleryTooltip = "Lihat Galeri";

PhotoFrameObject& PhotoFramePrefab(Engine& engine, const std::string& name, const imageInfo& detail, Vec3 position,
                                   float yawDeg);
// `window` is the scene's viewing window for student works (a PictureWindowPrefab without paging).
OgohFrameHelper& OgohFramePrefab(Engine& engine, const std::string& name, const std::string& nama,
                                 const std::string& nim, const std::string& picture, Vec3 position, float yawDeg,
                                 const PictureWindowView& window);
// A board showing the first picture; using it opens `window` (a PictureWindowPrefab with paging).
GaleryHelper& GaleryBoardPrefab(Engine& engine, const std::string& name, std::vector<std::string> pictures,
                                Vec3 position, float yawDeg, const PictureWindowView& window);

}  // namespace kampus::scenes
