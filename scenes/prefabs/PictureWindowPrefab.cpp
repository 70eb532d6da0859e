/*
 * Builds a picture window from UI widgets and returns pointers to the ones its user has to drive;
 * no button is wired here, so paging and closing do nothing until the caller subscribes to them.
 */
#include "scenes/prefabs/PictureWindowPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {
constexpr float kW = 900, kH = 640;
}  // namespace

PictureWindowView PictureWindowPrefab(GameObject& canvas, const std::string& name, const std::string& title,
                                      bool paging) {
    PictureWindowView out;
    auto& panel = MakePanel(canvas, name, Centered(0, 0, kW, kH), style::kCard);
    panel.modal = true;
    GameObject& w = panel.gameObject();
    out.window = &w;
    out.title = &MakeText(w, "Title", At(24, 14, kW - 48, 60), title, 24);
    // The room is 852 by 450 and ends at y = 530, which leaves the lower 110 units of the window
    // for the button row.
    auto& room = MakePanel(w, "PictureRoom", At(24, 80, kW - 48, kH - 190), ui::Color::rgb(0x0f1522, 0.95f));
    room.blocksInput = false;
    room.clipsChildren = true;
    out.picture = &MakeImage(room.gameObject(), "Picture", Fill(), "");
    out.picture->preserveAspect = true;
    // Without paging, index, previous and next stay null in the result, so callers must test them
    // before use.
    if (paging) {
        out.index = &MakeText(w, "Index", {0, -84, 300, 30, ui::Anchor::Bottom}, "", 20, ui::TextAlign::Center);
        out.previous = &MakeButton(w, "PreviousButton", {24, -20, 200, 50, ui::Anchor::BottomLeft}, "Sebelumnya",
                                   style::kAccent);
        out.next = &MakeButton(w, "NextButton", {0, -20, 200, 50, ui::Anchor::Bottom}, "Berikutnya", style::kAccent);
    }
    out.close = &MakeButton(w, "CloseButton", {-24, -20, 200, 50, ui::Anchor::BottomRight}, "Tutup", style::kQuiet);
    w.SetActive(false);
    return out;
}

}  // namespace kampus::scenes
