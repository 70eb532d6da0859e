// The scene's detail panel for framed pictures and banners: a credits layout (title, picture, zoom,
// credits; a variant per frame shape) and a plain layout (picture and zoom; wide and tall), each a
// modal window with "Tutup", and the banner's link button. Both layouts start hidden.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "world/FrameDetailManager.h"

namespace kampus::scenes {

struct FrameDetailPanelView {
    FrameDetailManager* manager = nullptr;
    ui::Button* closeCredits = nullptr;
    ui::Button* closePlain = nullptr;
    ui::Button* link = nullptr;
};

// Adds the panel under `canvas` (a screen canvas that stays shown).
FrameDetailPanelView FrameDetailPanelPrefab(GameObject& canvas);

}  // namespace kampus::scenes
