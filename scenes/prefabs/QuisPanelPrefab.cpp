/*
 * Builds the quiz window, the result window and the question card, and gives the QuisManager
 * pointers to the parts it fills, shows and hides. Both windows start hidden and are siblings
 * under the class screen's object, so closing one leaves the other as it is. The cards are not
 * built here in advance: the manager receives QuisCard as a function to make them with. "Selesai"
 * and "Kirim Ulang" both lead to SendJawaban, and the review button passes control from the quiz
 * to the KelasManager.
 */
#include "scenes/prefabs/QuisPanelPrefab.h"

#include "platform/ui/VerticalLayout.h"
#include "quiz/PlaceholderPictures.h"
#include "quiz/QuisImageManager.h"
#include "quiz/QuisOptionImageManager.h"
#include "quiz/SoalOptionHelper.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/KelasWindow.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kQuizW = 1040, kQuizH = 680;
constexpr float kCardW = kQuizW - 48 - 24;  // inside the list, clear of its scroll bar
// Option rows are 44 high at a step of 48, so 4 stay free between them and five rows take 240.
constexpr float kOptionStep = 48, kOptionW = 600;
// The question's picture before it arrives (and after a failure): the loading or error picture.
constexpr float kPictureStartW = 200, kPictureStartH = 200;

// A bare widget used as a container: it has a place and a size but is given no colour or picture.
ui::Widget& box(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& w = parent.AddChild(name).AddComponent<ui::Widget>();
    w.rect = rect;
    return w;
}

// With preserveAspect a picture is fitted into its rectangle without distortion: a square one in
// the 120 by 40 box of an option shows as 40 by 40.
ui::RawImage& pictureImage(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& image = parent.AddChild(name).AddComponent<ui::RawImage>();
    image.rect = rect;
    image.preserveAspect = true;
    return image;
}

// The area starts with no height, while the picture inside it starts at 200 by 200. The picture
// view sits on the picture's own object, one level below the area, and is what the card's helper
// keeps.
quiz::QuisImageManager& questionPicture(GameObject& card) {
    GameObject& area = box(card, "SoalPicture", At(16, 0, kCardW - 32, 0)).gameObject();
    auto& image = pictureImage(area, "Picture", At(0, 0, kPictureStartW, kPictureStartH));
    auto& view = image.gameObject().AddComponent<quiz::QuisImageManager>();
    view.image = &image;
    view.loadingTexture = quiz::kLoadingPicture;
    view.ErrorTexture = quiz::kErrorPicture;
    // A click on the error picture tries again (a click on a shown picture does nothing).
    image.onClick.Subscribe([&view] { view.RetyDownload(); }, view.lifetime());
    return view;
}

// The picture lies inside the toggle's row: 2 + 40 = 42 fits the row's height of 44. Unlike the
// question's picture, it gets no click handler for a retry.
void optionPicture(ui::Toggle& row) {
    auto& image = pictureImage(row.gameObject(), "Picture", At(40, 2, 120, 40));
    auto& view = image.gameObject().AddComponent<quiz::QuisOptionImageManager>();
    view.image = &image;
    view.loadingTexture = quiz::kLoadingPicture;
    view.ErrorTexture = quiz::kErrorPicture;
}

void buildResult(GameObject& root, QuisManager& quis, QuisPanel& out) {
    auto& panel = MakePanel(root, "QuisDonePanel", Centered(0, 0, 600, 360), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    MakeText(p, "Title", At(24, 18, 552, 34), "Hasil Kuis", 24);
    quis.skor = &MakeText(p, "Skor", At(24, 72, 552, 34), "", 24);
    quis.minimumskor = &MakeText(p, "MinimumSkor", At(24, 112, 552, 30), "", 20);
    quis.messagetext = &MakeText(p, "Message", At(24, 156, 552, 100), "", 19);
    out.closeResult = &MakeButton(p, "CloseButton", {24, -22, 260, 50, ui::Anchor::BottomLeft}, "Tutup", style::kQuiet);
    // The click on this button is wired by QuisPanelPrefab, since it needs the KelasManager, which
    // is not passed in here.
    out.reviewResult = &MakeButton(p, "ReviewButton", {-24, -22, 260, 50, ui::Anchor::BottomRight}, "Review Hasil Kuis",
                                   style::kAccent);
    // p is a reference, so the handler holds the panel object itself and stays valid after this
    // function returns.
    out.closeResult->onClick.Subscribe([&p] { p.SetActive(false); }, quis.lifetime());
    p.SetActive(false);
    quis.donepanel = &p;
}

}  // namespace

GameObject& QuisCard(GameObject& parent) {
    // This runs for each card built, so it has to bear repeated calls with the same engine.
    quiz::RegisterPlaceholderPictures(parent.engine());
    // The height of 0 is a start value; the vertical layout added at the end sizes the card.
    // Children are stacked in the order they are added, so moving the calls below moves the parts
    // on the card.
    auto& card = MakePanel(parent, "SoalCard", At(0, 0, kCardW, 0), ui::Color::rgb(0x2a3548));
    GameObject& c = card.gameObject();
    auto& h = c.AddComponent<SoalOptionHelper>();
    h.group = &c.AddComponent<ui::ToggleGroup>();
    h.background = &MakeImage(c, "Background", Fill(), "", ui::Color::rgb(0x2a3548));
    h.background->gameObject().SetActive(false);
    h.soal = &MakeText(c, "Soal", At(16, 0, kCardW - 32, 56), "", 19);
    h.soalPicture = &questionPicture(c);
    GameObject& options = box(c, "Opsi", At(0, 0, kCardW, 5 * kOptionStep)).gameObject();
    // For i = 2 the letter is c and the row starts at y = 96. The text and the picture variant
    // share the same place and both start hidden, so one of them at most should be shown per
    // letter.
    for (int i = 0; i < 5; ++i) {
        const float y = float(i) * kOptionStep;
        const std::string letter(1, char('a' + i));
        MakeText(options, "Letter" + letter, At(16, y + 6, 30, 28), letter + ".", 19);
        ui::Toggle& text = MakeToggle(options, "OpsiText" + letter, At(48, y, kOptionW, 44), "");
        ui::Toggle& picture = MakeToggle(options, "OpsiGambar" + letter, At(48, y, kOptionW, 44), "");
        optionPicture(picture);
        // Both variants of all five letters join the same group, so the choice stays a single one
        // across the card even when text and picture options are mixed.
        for (ui::Toggle* t : {&text, &picture}) {
            h.group->Add(*t);
            t->gameObject().SetActive(false);
        }
        h.textVariant(i) = &text;
        h.gambar(i) = &picture;
    }
    // Text, picture and options one below the other; the card grows with the picture.
    auto& layout = c.AddComponent<ui::VerticalLayout>();
    // With a 56 high question, a 200 high picture and the 240 high options, the stack comes to 10
    // + 56 + 8 + 200 + 8 + 240 + 14 = 536.
    layout.paddingTop = 10;
    layout.spacing = 8;
    layout.paddingBottom = 14;
    c.SetActive(false);  // the quiz screen shows it once filled
    return c;
}

QuisPanel QuisPanelPrefab(GameObject& root, KelasManager& kelas) {
    auto& quis = root.AddComponent<QuisManager>();
    QuisPanel out;
    out.quis = &quis;
    // Dark, so that the verdict's own green and red stay readable on them.
    quis.benarColor = ui::Color::rgb(0x0e2a1a);
    quis.salahColor = ui::Color::rgb(0x3a1212);

    auto& panel = MakePanel(root, "QuisPanel", Centered(0, 0, kQuizW, kQuizH), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    quis.quispanel = &p;
    quis.tjudulquis = &MakeText(p, "Title", At(24, 16, 620, 34), "", 24);
    quis.tdurasiquis = &MakeText(p, "Countdown", {-24, 18, 340, 32, ui::Anchor::TopRight}, "", 22, ui::TextAlign::Right);
    quis.tdurasiquis->color = style::kInfo;
    quis.rootListsoal = &MakeKelasList(p, 64, 84, kQuizW, kQuizH);
    // The function itself is the template, so each call yields a fresh, hidden card under the
    // parent it is given.
    quis.cardprefabsoal = QuisCard;

    out.selesai = &MakeButton(p, "SelesaiButton", {-24, -18, 240, 50, ui::Anchor::BottomRight}, "Selesai", style::kGood);
    OnClick(*out.selesai, quis, &QuisManager::SendJawaban);
    quis.btnselesai = &out.selesai->gameObject();
    // Lies exactly where "Selesai" does and sends the answers the same way. It starts hidden, and
    // the two must not be shown together or one would cover the other.
    out.kirimUlang = &MakeButton(p, "KirimUlangButton", {-24, -18, 240, 50, ui::Anchor::BottomRight}, "Kirim Ulang",
                                 style::kAccent);
    OnClick(*out.kirimUlang, quis, &QuisManager::SendJawaban);
    quis.btnkirimulang = &out.kirimUlang->gameObject();
    quis.btnkirimulang->SetActive(false);
    out.kembali = &MakeButton(p, "KembaliButton", {24, -18, 240, 50, ui::Anchor::BottomLeft}, "Kembali", style::kQuiet);
    // Leaving a review only hides the window; nothing is sent.
    out.kembali->onClick.Subscribe([&p] { p.SetActive(false); }, quis.lifetime());
    quis.btnkembali = &out.kembali->gameObject();
    quis.btnkembali->SetActive(false);
    p.SetActive(false);

    // Comes after the quiz window so that the result draws over it, and before the next
    // subscription, which needs the reviewResult button it fills in.
    buildResult(root, quis, out);
    // The result is modal, so it is hidden before the review opens. The subscription ends with the
    // QuisManager, not with the KelasManager, so kelas must live at least as long as quis.
    out.reviewResult->onClick.Subscribe([&quis, &kelas] {
        quis.donepanel->SetActive(false);
        kelas.OpenReviewPanel();
    }, quis.lifetime());
    return out;
}

}  // namespace kampus::scenes
