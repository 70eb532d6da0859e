#include "quiz/QuestionCard.h"

#include <optional>

#include "platform/ui/RichText.h"
#include "quiz/PictureMarker.h"

namespace kampus::quiz {

const std::string& OptionText(const protocol::SoalJawabanQuis& q, int option) {
    const std::string* all[] = {&q.jawaban1, &q.jawaban2, &q.jawaban3, &q.jawaban4, &q.jawaban5};
    return *all[option];
}

SoalOptionHelper* FillQuestionCard(GameObject& card, const protocol::SoalJawabanQuis& q, const std::string& bucketBase,
                                   bool interactive) {
    SoalOptionHelper* h = card.GetComponent<SoalOptionHelper>();
    if (!h) return nullptr;
    if (h->soal) h->soal->text = ui::escapeRichText(q.soal);
    if (h->soalPicture) {
        if (q.link_gambar.empty()) h->soalPicture->gameObject().SetActive(false);
        else h->soalPicture->Load(bucketBase, q.link_gambar);
    }
    for (int i = 0; i < 5; ++i) {
        const std::string& text = OptionText(q, i);
        const std::optional<std::string> picture = ExtractNamaFileGambar(text);
        const bool asPicture = picture && !picture->empty() && h->gambar(i);
        h->selected(i) = asPicture ? h->gambar(i) : h->textVariant(i);
        ui::Toggle* option = h->selected(i);
        if (!option) continue;
        if (asPicture) {
            if (QuizPicture* view = h->optionPicture(i)) view->Load(bucketBase, *picture);
        } else {
            option->label = text;
        }
        option->gameObject().SetActive(true);
        option->interactable = interactive;
    }
    return h;
}

void SwitchAllOff(SoalOptionHelper& card) {
    for (int i = 0; i < 5; ++i)
        if (card.selected(i)) card.selected(i)->SetIsOn(false);
}

}  // namespace kampus::quiz
