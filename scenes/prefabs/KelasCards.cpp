#include "scenes/prefabs/KelasCards.h"

#include "lms/CardParts.h"
#include "platform/render/SignText.h"
#include "platform/render/TextureCache.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kCardW = 700;
const ui::Color kCardColour = ui::Color::rgb(0x2a3548);

ui::Panel& makeCard(GameObject& parent, const std::string& name, float height) {
    auto& card = MakePanel(parent, name, At(0, 0, kCardW, height), kCardColour);
    card.gameObject().AddComponent<CardIDHelper>();
    card.gameObject().SetActive(false);  // the screen shows it once filled
    return card;
}

// A box holding one text, so that the text is the first child of the box.
void textBox(GameObject& card, const std::string& name, ui::RectBox rect, float fontSize) {
    auto& box = MakePanel(card, name, rect, ui::Color::rgb(0, 0));
    box.blocksInput = false;
    MakeText(box.gameObject(), "Text", Fill(), "", fontSize);
}

GameObject& badge(GameObject& card, const std::string& name, ui::RectBox rect, const std::string& label,
                  ui::Color colour) {
    auto& b = MakePanel(card, name, rect, colour);
    // A line of text as high as the font, in the middle of the badge: text sits at the top of its box.
    MakeText(b.gameObject(), "Text", Centered(0, 0, rect.w, 20), label, 15, ui::TextAlign::Center);
    b.gameObject().SetActive(false);
    return b.gameObject();
}

// A button of a card's action box, running a CardIDHelper of its own.
void actionButton(GameObject& box, const std::string& name, ui::RectBox rect, const std::string& label,
                  ui::Color colour) {
    auto& button = MakeButton(box, name, rect, label, colour);
    auto& helper = button.gameObject().AddComponent<CardIDHelper>();
    OnClick(button, helper, &CardIDHelper::Onclick);
}

void openButton(GameObject& parent, ui::RectBox rect, CardIDHelper& helper) {
    auto& open = MakeButton(parent, "OpenButton", rect, "Buka", style::kAccent);
    OnClick(open, helper, &CardIDHelper::Onclick);
}

}  // namespace

GameObject& LecturerMateriCard(GameObject& parent) {
    auto& card = makeCard(parent, "MateriCard", 64);
    GameObject& c = card.gameObject();
    textBox(c, "TitleBox", At(16, 8, 380, 28), 19);
    MakeText(c, "Description", At(16, 36, 380, 22), "", 14);
    badge(c, "Published", {-16, 0, 150, 30, ui::Anchor::Right}, "Terbit", style::kGood);
    badge(c, "Unpublished", {-16, 0, 150, 30, ui::Anchor::Right}, "Belum Terbit", style::kQuiet);
    auto& manage = MakeButton(c, "ManageButton", {-180, 0, 110, 40, ui::Anchor::Right}, "Kelola", style::kAccent);
    OnClick(manage, *c.GetComponent<CardIDHelper>(), &CardIDHelper::Onclick);
    return c;
}

GameObject& LecturerModulCard(GameObject& parent) {
    auto& card = makeCard(parent, "ModulCard", 60);
    GameObject& c = card.gameObject();
    MakeText(c, "Name", At(16, 16, 430, 28), "", 19);
    auto& box = MakePanel(c, "Actions", {-12, 0, 230, 44, ui::Anchor::Right}, ui::Color::rgb(0, 0));
    actionButton(box.gameObject(), "ManageButton", {0, 0, 110, 44, ui::Anchor::Left}, "Kelola", style::kAccent);
    actionButton(box.gameObject(), "DeleteButton", {0, 0, 110, 44, ui::Anchor::Right}, "Hapus", style::kDanger);
    return c;
}

GameObject& MuridCard(GameObject& parent) {
    auto& card = makeCard(parent, "MuridCard", 52);
    GameObject& c = card.gameObject();
    MakeText(c, "Username", At(16, 12, 500, 28), "", 19);
    auto& box = MakePanel(c, "Actions", {-12, 0, 110, 40, ui::Anchor::Right}, ui::Color::rgb(0, 0));
    actionButton(box.gameObject(), "RemoveButton", Fill(), "Hapus", style::kDanger);
    return c;
}

GameObject& StudentMateriCard(GameObject& parent) {
    auto& card = makeCard(parent, "MateriCard", 96);
    GameObject& c = card.gameObject();
    textBox(c, "TitleBox", At(16, 8, 450, 28), 20);
    textBox(c, "LecturerBox", At(16, 38, 450, 50), 15);
    openButton(c, {-16, 10, 120, 40, ui::Anchor::TopRight}, *c.GetComponent<CardIDHelper>());
    badge(c, "Complete", {-146, 14, 100, 32, ui::Anchor::TopRight}, "Selesai", style::kGood);
    MakeProgressBar(c, "Progress", {-16, -12, 230, 24, ui::Anchor::BottomRight});
    return c;
}

GameObject& ModulCard(GameObject& parent) {
    auto& card = makeCard(parent, "ModulCard", 60);
    GameObject& c = card.gameObject();
    MakeText(c, "Name", At(16, 16, 460, 28), "", 19);
    auto& box = MakePanel(c, "Actions", {-12, 0, 200, 44, ui::Anchor::Right}, ui::Color::rgb(0, 0));
    GameObject& b = box.gameObject();
    actionButton(b, "OpenButton", {0, 0, 120, 44, ui::Anchor::Right}, "Buka", style::kAccent);
    badge(b, "Done", {0, 0, 72, 44, ui::Anchor::Left}, "Selesai", style::kGood);
    return c;
}

GameObject& AttemptCard(GameObject& parent) {
    auto& card = makeCard(parent, "AttemptCard", 60);
    GameObject& c = card.gameObject();
    MakeText(c, "DateLabel", At(16, 16, 80, 28), "Selesai:", 17);
    MakeText(c, "Date", At(96, 16, 240, 28), "", 19);
    MakeText(c, "SkorLabel", At(350, 16, 60, 28), "Skor:", 17);
    MakeText(c, "Skor", At(410, 16, 80, 28), "", 19);
    actionButton(c, "ReviewButton", {-12, 0, 130, 44, ui::Anchor::Right}, "Review", style::kAccent);
    return c;
}

ui::Slider& MakeProgressBar(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& bar = MakeSlider(parent, name, rect, "Progres", 0, 100, 0);
    bar.wholeNumbers = true;
    bar.interactable = false;
    return bar;
}

CardIDHelper& PartHelper(GameObject& card, std::initializer_list<std::size_t> path) {
    return *lms::PartComponent<CardIDHelper>(&card, path);
}

// Small: every engine that builds the scene holds them (scene servers and bots too), and the
// viewer scales them up.
std::string RegisterKelasPicture(Engine& engine, KelasPicture picture) {
    const bool downloading = picture == KelasPicture::Downloading;
    const std::string key = downloading ? "kelas/downloading-material" : "kelas/no-material";
    const RGBA board = downloading ? RGBA{0.92f, 0.93f, 0.95f, 1} : RGBA{0.95f, 0.9f, 0.88f, 1};
    const RGBA ink = downloading ? RGBA{0.18f, 0.36f, 0.6f, 1} : RGBA{0.62f, 0.2f, 0.18f, 1};
    render::PixelImage image =
        render::renderSignText(downloading ? "Mengunduh materi..." : "Materi tidak tersedia", 480, 270, board, ink);
    engine.service<render::TextureCache>().registerImage(key, std::move(image.rgba), image.width, image.height);
    return key;
}

}  // namespace kampus::scenes
