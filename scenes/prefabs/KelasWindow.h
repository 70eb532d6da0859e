// The windows of the class screen: title, body and a close button in the top-right corner. Windows
// are modal: the one built last of those shown is the one drawn (they are built in the order the user
// goes deeper), and closing it shows the one below.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {

inline constexpr float kKelasWindowW = 760, kKelasWindowH = 560;

struct KelasWindow {
    GameObject& root;
    ui::Text& title;
    ui::Button& close;
};

// The title is the first child of the window's first child. Closing a window that took the controls
// gives them back.
KelasWindow MakeKelasWindow(GameObject& parent, const std::string& name, const std::string& title, bool tookControls,
                            ui::RectBox rect = Centered(0, 0, kKelasWindowW, kKelasWindowH));

// A scrolling list in a window of width `windowW` and height `windowH`, from `top` to `bottom`
// pixels above the window's lower edge; the rows go under the returned content.
GameObject& MakeKelasList(GameObject& window, float top, float bottom, float windowW = kKelasWindowW,
                          float windowH = kKelasWindowH);

}  // namespace kampus::scenes
