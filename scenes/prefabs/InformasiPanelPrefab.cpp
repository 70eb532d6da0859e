#include "scenes/prefabs/InformasiPanelPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

// Over the class screen (a refresh may open it there only when no window holds the controls),
// under the assistant, the dialogue box and the feedback panels.
constexpr int kInformasiOrder = 42;
constexpr float kPanelW = 740, kPanelH = 580;
constexpr float kListX = 24, kListTop = 68;
constexpr float kListW = kPanelW - 2 * kListX;
// The entries leave room for the list's scroll bar.
constexpr float kEntryX = 14, kEntryW = kListW - 2 * kEntryX - 14;
constexpr float kPictureSlotH = 160;  // while the picture downloads

ui::Text& textEntry(GameObject& parent) {
    ui::Text& text = MakeText(parent, "Text", At(kEntryX, 0, kEntryW, 28), "", 19);
    text.gameObject().SetActive(false);
    return text;
}

ui::Text& dateEntry(GameObject& parent) {
    ui::Text& date = MakeText(parent, "Date", At(kEntryX, 0, kEntryW, 24), "", 15);
    date.color = ui::Color::rgb(0xa9b6c8);
    date.wrap = false;
    date.gameObject().SetActive(false);
    return date;
}

ui::RawImage& pictureEntry(GameObject& parent) {
    auto& object = parent.AddChild("Picture");
    auto& picture = object.AddComponent<ui::RawImage>();
    picture.rect = At(kEntryX, 0, kEntryW, kPictureSlotH);
    picture.color = ui::Color::rgb(0x2a3548);  // an empty frame until the picture arrives
    object.SetActive(false);
    return picture;
}

}  // namespace

InformasiManager& InformasiPanelPrefab(Engine& engine, GameObject& hud) {
    auto& root = engine.CreateObject("Informasi");
    root.AddComponent<ui::Canvas>().sortOrder = kInformasiOrder;
    auto& informasi = root.AddComponent<InformasiManager>();

    auto& panel = MakePanel(root, "InformasiPanel", Centered(0, 0, kPanelW, kPanelH), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    MakeText(p, "Title", At(24, 18, kPanelW - 170, 34), "<b>Informasi</b>", 24);
    auto& close = MakeButton(p, "CloseButton", {-16, 14, 110, 38, ui::Anchor::TopRight}, "Tutup", style::kQuiet);
    OnClick(close, informasi, &InformasiManager::Close);

    auto& list = MakePanel(p, "List", At(kListX, kListTop, kListW, kPanelH - kListTop - 24),
                           ui::Color::rgb(0x0f1522, 0.6f));
    auto& scroll = list.gameObject().AddChild("Scroll").AddComponent<ui::ScrollRect>();
    scroll.rect = Fill();
    scroll.spacing = 12;
    scroll.content = &scroll.gameObject().AddChild("Content");

    informasi.panel = &p;
    informasi.root = scroll.content;
    informasi.textTemplate = textEntry;
    informasi.dateTemplate = dateEntry;
    informasi.imageTemplate = pictureEntry;
    p.SetActive(false);

    auto& reopen = MakeButton(hud, "InformasiButton", {-12, 136, 190, 40, ui::Anchor::TopRight}, "Informasi",
                              style::kAccent);
    OnClick(reopen, informasi, &InformasiManager::OpenPanel);
    return informasi;
}

}  // namespace kampus::scenes
