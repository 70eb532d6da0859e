// A modal picture window: a title, the picture, "Tutup" and, for a gallery, "Sebelumnya"/"Berikutnya"
// and the index line under the picture. A gallery and a student-work frame each open one.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kampus::scenes {

struct PictureWindowView {
    GameObject* window = nullptr;
    ui::Text* title = nullptr;
    ui::Image* picture = nullptr;
    ui::Text* index = nullptr;  // galleries only
    ui::Button* previous = nullptr;
    ui::Button* next = nullptr;
    ui::Button* close = nullptr;
};

// Adds the window, hidden, under `canvas`.
PictureWindowView PictureWindowPrefab(GameObject& canvas, const std::string& name, const std::string& title,
                                      bool paging);

}  // namespace kampus::scenes
