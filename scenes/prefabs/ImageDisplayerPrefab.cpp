#include "scenes/prefabs/ImageDisplayerPrefab.h"

#include "quiz/PlaceholderPictures.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kW = 920, kH = 640;

}  // namespace

ImageDisplayerView ImageDisplayerPrefab(GameObject& parent) {
    GameObject& root = parent.AddChild("ImageDisplayer");
    quiz::RegisterPlaceholderPictures(root.engine());
    auto& displayer = root.AddComponent<quiz::ImageDisplayer>();
    displayer.loadingTexture = quiz::kLoadingPicture;
    displayer.ErrorTexture = quiz::kErrorPicture;

    auto& panel = MakePanel(root, "ImageDisplayerPanel", Centered(0, 0, kW, kH), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    displayer.myPanel = &p;
    displayer.myText = &MakeText(p, "Title", At(24, 16, kW - 48, 34), "", 24);
    displayer.myText->richText = false;  // a title names a file or a letter, never markup
    auto& frame = MakePanel(p, "PictureFrame", At(24, 62, kW - 48, kH - 150), ui::Color::rgb(0x0f1522, 0.9f));
    auto& image = frame.gameObject().AddChild("Picture").AddComponent<ui::RawImage>();
    // Centred in its frame; the viewer sizes it to each picture within this room.
    image.rect = {0, 0, kW - 64, kH - 166, ui::Anchor::Center};
    image.preserveAspect = true;
    displayer.myimage = &image;

    ImageDisplayerView out;
    out.displayer = &displayer;
    out.retry = &MakeButton(p, "RetryButton", {24, -20, 220, 50, ui::Anchor::BottomLeft}, "Coba Lagi", style::kAccent);
    out.retry->interactable = false;  // nothing has failed yet
    displayer.retryButton = out.retry;
    OnClick(*out.retry, displayer, &quiz::ImageDisplayer::RetyDownload);
    out.close = &MakeButton(p, "CloseButton", {-24, -20, 220, 50, ui::Anchor::BottomRight}, "Tutup", style::kQuiet);
    out.close->onClick.Subscribe([&p] { p.SetActive(false); }, displayer.lifetime());
    p.SetActive(false);
    return out;
}

}  // namespace kampus::scenes
