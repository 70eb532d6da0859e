// The full-size picture viewer of a screen: a modal window with the title, the picture area, "Coba
// Lagi" (downloads a failed picture again) and "Tutup". Build it after the screens it shows pictures
// for, so that it draws over them.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "quiz/ImageDisplayer.h"

namespace kampus::scenes {

struct ImageDisplayerView {
    quiz::ImageDisplayer* displayer = nullptr;  // also ImageDisplayer::instace
    ui::Button* retry = nullptr;
    ui::Button* close = nullptr;
};

// Adds the viewer's object under `parent`, which must stay shown (a screen's canvas): the viewer's
// 0.5 s wait runs on that object, and only its window hides. The window starts hidden.
ImageDisplayerView ImageDisplayerPrefab(GameObject& parent);

}  // namespace kampus::scenes
