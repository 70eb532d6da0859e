// The pictures hung in the world scenes: painted by code when a scene is built (skies, hills,
// buildings, abstract student works), so that the world carries only the project's own pictures.
// Registered once per engine under the keys below.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace kampus::scenes {

// Landscape views of the campus (keys "pictures/view/N").
inline constexpr int kCampusViews = 8;
std::string CampusView(int n);
// Portrait pictures ("pictures/tall/N").
inline constexpr int kTallPictures = 3;
std::string TallPicture(int n);
// Square abstract works of students ("pictures/karya/N").
inline constexpr int kStudentWorks = 4;
std::string StudentWork(int n);

// Paints and registers every picture above (again is harmless).
void RegisterCampusPictures(Engine& engine);

}  // namespace kampus::scenes
