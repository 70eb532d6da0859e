/*
 * Builds two modal layouts for viewing a framed picture and fills the FrameDetailManager with
 * their parts. The credits layout has a variant for each shape, with title and credits text, while
 * the plain layout has a wide and a tall variant and a link button. makeVariant supplies the
 * picture and zoom slider for both, and the close and link buttons call the manager. The manager's
 * object is the parent of both layouts, so it stays active while they are hidden.
 */
#include "scenes/prefabs/FrameDetailPanelPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kW = 1060, kH = 660;
constexpr float kZoomMin = 0.5f, kZoomMax = 3;

// The picture room of each frame shape, in reference pixels.
ui::RectBox pictureBox(ImageOrientation o, float left) {
    // Narrower rooms are centred in a column 620 wide: 150 + 320 + 150 for the tall one and 90 +
    // 440 + 90 for the square one. The round shape shares the square room.
    switch (o) {
        case ImageOrientation::landscape: return At(left, 70, 620, 420);
        case ImageOrientation::portait: return At(left + 150, 70, 320, 440);
        case ImageOrientation::rect:
        case ImageOrientation::circle: return At(left + 90, 70, 440, 440);
    }
    // Reached only by a value outside the four shapes, which can come from a cast index. It gets
    // the wide room.
    return At(left, 70, 620, 420);
}

// A variant: its picture inside a dark room and the zoom slider under it.
FrameLayoutVariant makeVariant(GameObject& layout, const std::string& name, ImageOrientation o, float left) {
    FrameLayoutVariant v;
    v.root = &layout.AddChild(name);
    auto& room = MakePanel(*v.root, "PictureRoom", pictureBox(o, left), ui::Color::rgb(0x0f1522, 0.95f));
    room.blocksInput = false;
    // Clipping keeps a picture that is larger than its room from covering the title, the slider or
    // the credits.
    room.clipsChildren = true;
    v.image = &MakeImage(room.gameObject(), "Picture", Fill(), "");
    v.image->preserveAspect = true;
    // The tallest room ends at 70 + 440 = 510, so a slider at 540 clears every shape. The zoom
    // starts at 1, within its range of 0.5 to 3.
    v.slider = &MakeSlider(*v.root, "Zoom", At(left, 540, 620, 36), "Zoom", kZoomMin, kZoomMax, 1);
    // Variants are hidden separately from their layout, so showing a layout is not enough: one of
    // its variant roots has to be activated too.
    v.root->SetActive(false);
    return v;
}

ui::Panel& makeLayout(GameObject& root, const std::string& name) {
    auto& layout = MakePanel(root, name, Centered(0, 0, kW, kH), style::kCard);
    layout.modal = true;
    return layout;
}

}  // namespace

FrameDetailPanelView FrameDetailPanelPrefab(GameObject& canvas) {
    GameObject& root = canvas.AddChild("FrameDetailPanel");
    FrameDetailPanelView out;
    auto& manager = root.AddComponent<FrameDetailManager>();
    out.manager = &manager;

    GameObject& credits = makeLayout(root, "CreditsLayout").gameObject();
    manager.creditsLayout = &credits;
    const char* shapes[] = {"Landscape", "Portrait", "Rect", "Circle"};
    // The index serves both as the array position and, by the cast, as the shape. The names must
    // therefore follow the order of ImageOrientation, and the array must not hold more variants
    // than there are names.
    for (std::size_t i = 0; i < manager.creditsVariants.size(); ++i) {
        FrameLayoutVariant v = makeVariant(credits, shapes[i], ImageOrientation(i), 24);
        v.title = &MakeText(*v.root, "Title", At(24, 16, kW - 48, 40), "", 28);
        // The variant is stored as a copy, so its title has to be set before this line.
        manager.creditsVariants[i] = v;
    }
    // The picture column ends at 24 + 620 = 644, so the text starts 36 to its right. Its width of
    // 1060 - 704 = 356 ends at 1036 and leaves a margin of 24.
    manager.desc = &MakeText(credits, "Credits", At(680, 70, kW - 704, 440), "", 20);
    out.closeCredits = &MakeButton(credits, "CloseButton", {-24, -20, 200, 50, ui::Anchor::BottomRight}, "Tutup",
                                   style::kQuiet);
    OnClick(*out.closeCredits, manager, &FrameDetailManager::ClosePanel);
    credits.SetActive(false);

    GameObject& plain = makeLayout(root, "PlainLayout").gameObject();
    manager.plainLayout = &plain;
    // With no credits beside it, the column is centred: (1060 - 620) / 2 = 220 on each side.
    manager.plainVariants[0] = makeVariant(plain, "Landscape", ImageOrientation::landscape, (kW - 620) / 2);
    manager.plainVariants[1] = makeVariant(plain, "Portrait", ImageOrientation::portait, (kW - 620) / 2);
    out.link = &MakeButton(plain, "LinkButton", {24, -20, 240, 50, ui::Anchor::BottomLeft}, "Buka Tautan",
                           style::kAccent);
    manager.LinkButton = &out.link->gameObject();
    OnClick(*out.link, manager, &FrameDetailManager::OpenLink);
    out.closePlain = &MakeButton(plain, "CloseButton", {-24, -20, 200, 50, ui::Anchor::BottomRight}, "Tutup",
                                 style::kQuiet);
    OnClick(*out.closePlain, manager, &FrameDetailManager::ClosePanel);
    // The link button starts hidden apart from its layout, and the manager holds its object so
    // that it can be shown when needed.
    out.link->gameObject().SetActive(false);
    plain.SetActive(false);
    return out;
}

}  // namespace kampus::scenes
