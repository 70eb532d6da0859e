// The video screens along a wall: one streaming screen, a set of three that the next and previous
// buttons page through, and one that plays while somebody stands in front of it. They play the
// project's own sample clips (assets/video/).
#pragma once

#include <string>

#include "platform/engine/Engine.h"

namespace kampus::scenes {

// Where a sample clip of assets/video/ is: beside the program when it is shipped so, else in the
// source tree it was built from.
std::string SampleVideoPath(const std::string& file);

// Builds the screens in a row 11.4 m long to the right of `origin` (on the floor, against the wall),
// their faces towards `yawDeg` (0: towards +z).
void VideoScreensPrefab(Engine& engine, Vec3 origin, float yawDeg);

}  // namespace kampus::scenes
