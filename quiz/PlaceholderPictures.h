// The two pictures every quiz picture view shows in place of its own: one while the picture
// travels, one after it failed. Drawn in code and registered once per engine under fixed keys.
#pragma once

#include "platform/engine/Engine.h"

namespace kampus::quiz {

inline constexpr const char* kLoadingPicture = "quiz/placeholder/loading";
inline constexpr const char* kErrorPicture = "quiz/placeholder/error";

// Registers both under their keys (again is harmless).
void RegisterPlaceholderPictures(Engine& engine);

}  // namespace kampus::quiz
