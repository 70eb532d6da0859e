/*
 * Puts one question record on a card and settles, per letter, which toggle stands for it. Later
 * code reads and sets answers through `selected` alone, without caring whether the option is text
 * or a picture, so FillQuestionCard has to run before SwitchAllOff can have an effect.
 */
#include "quiz/QuestionCard.h"

#include <optional>

#include "platform/ui/RichText.h"
#include "platform/ui/VerticalLayout.h"
#include "quiz/PictureMarker.h"

namespace kampus::quiz {
namespace {

// `option` must be 0 to 4. The result refers into `q`, so it lasts only as long as the record.
const std::string& optionText(const protocol::SoalJawabanQuis& q, int option) {
    const std::string* all[] = {&q.jawaban1, &q.jawaban2, &q.jawaban3, &q.jawaban4, &q.jawaban5};
    return *all[option];
}

}  // namespace

SoalOptionHelper* FillQuestionCard(GameObject& card, const protocol::SoalJawabanQuis& q, bool interactive) {
    // Shown before its pictures are asked for: a hidden view's wait would never start.
    card.SetActive(true);
    SoalOptionHelper* h = card.GetComponent<SoalOptionHelper>();
    if (!h) return nullptr;
    // Escaped so that tags typed into a question show as plain text.
    if (h->soal) h->soal->text = ui::escapeRichText(q.soal);
    if (GameObject* area = h->soalPictureArea()) {
        area->SetActive(!q.link_gambar.empty());
        if (!q.link_gambar.empty()) {
            h->soalPicture->link = q.link_gambar;
            h->soalPicture->StartDownload();
        }
    }
    for (int i = 0; i < 5; ++i) {
        const std::string& text = optionText(q, i);
        const std::optional<std::string> picture = ExtractNamaFileGambar(text);
        // Needs both a path and a picture toggle on the card; otherwise the whole option text,
        // marker included, becomes the label.
        const bool asPicture = picture && !picture->empty() && h->gambar(i);
        h->selected(i) = asPicture ? h->gambar(i) : h->textVariant(i);
        ui::Toggle* option = h->selected(i);
        // With neither variant on the card, the letter's selection stays null; code that reads
        // `selected` has to check for that.
        if (!option) continue;
        option->gameObject().SetActive(true);
        option->interactable = interactive;
        if (!asPicture) option->label = text;
        else if (QuisOptionImageManager* view = h->optionPicture(i)) view->StartDownload(*picture);
    }
    // The picture area may have gone: the card measures what it now shows.
    if (auto* layout = card.GetComponent<ui::VerticalLayout>()) layout->Arrange();
    return h;
}

void SwitchAllOff(SoalOptionHelper& card) {
    for (int i = 0; i < 5; ++i)
        if (card.selected(i)) card.selected(i)->SetIsOn(false);
}

}  // namespace kampus::quiz
