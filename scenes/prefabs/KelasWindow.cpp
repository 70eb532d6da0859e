/*
 * Builds the shell that windows share and the scrolling list placed inside one. A window is built
 * hidden, and its caller keeps the returned references to show the root, change the title or add a
 * close handler of its own. Rows belong under the list's content object, inside the ScrollRect,
 * not directly under the window.
 */
#include "scenes/prefabs/KelasWindow.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {

KelasWindow MakeKelasWindow(GameObject& parent, const std::string& name, const std::string& title, bool tookControls,
                            ui::RectBox rect) {
    auto& panel = MakePanel(parent, name, rect, style::kCard);
    panel.modal = true;
    GameObject& root = panel.gameObject();
    auto& header = MakePanel(root, "Header", At(0, 0, rect.w, 56), ui::Color::rgb(0, 0));
    header.blocksInput = false;
    auto& heading = MakeText(header.gameObject(), "Title", At(24, 16, rect.w - 170, 34), title, 24);
    auto& close = MakeButton(root, "CloseButton", {-16, 14, 110, 38, ui::Anchor::TopRight}, "Tutup", style::kQuiet);
    close.onClick.Subscribe([&root, tookControls] {
        root.SetActive(false);
        // Windows that did not take the controls pass false, so closing them leaves the controls
        // as they are.
        if (!tookControls) return;
        if (GameManager* game = GameManager::_instace.of(root.engine())) game->EnableControll();
    }, close.lifetime());
    root.SetActive(false);
    return {root, heading, close};
}

GameObject& MakeKelasList(GameObject& window, float top, float bottom, float windowW, float windowH) {
    // For example, a window 620 high with top 156 and bottom 24 gets a list 440 high.
    auto& list = MakePanel(window, "List", {24, top, windowW - 48, windowH - top - bottom},
                           ui::Color::rgb(0x0f1522, 0.6f));
    auto& scroll = list.gameObject().AddChild("Scroll").AddComponent<ui::ScrollRect>();
    scroll.rect = Fill();
    scroll.spacing = 8;
    scroll.content = &scroll.gameObject().AddChild("Content");
    return *scroll.content;
}

}  // namespace kampus::scenes
