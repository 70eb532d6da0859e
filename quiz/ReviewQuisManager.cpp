/*
 * Rebuilds the preview's cards from the stored quiz answer: the old cards go first, then the
 * questions get new cards whose options are switched off.
 */
#include "quiz/ReviewQuisManager.h"

#include "lms/CardParts.h"
#include "quiz/QuestionCard.h"

namespace kampus {

void ReviewQuisManager::StartReview() {
    lms::Show(reviewquispanel, true);
    FillQuis(detailQuisResponse.questions, true);
}

// `review` changes nothing: the preview is always read-only.
void ReviewQuisManager::FillQuis(const std::vector<protocol::SoalJawabanQuis>& soalJawabanQuis, bool) {
    lms::ClearCards(tempcardsoald);
    lms::ScrollToTop(rootListsoal);
    // The groups belong to the cards cleared above, so this list starts empty with them.
    toggleGroups.clear();
    for (const protocol::SoalJawabanQuis& q : soalJawabanQuis) {
        if (!cardprefabsoal || !rootListsoal) break;
        GameObject& card = cardprefabsoal(*rootListsoal);
        tempcardsoald.push_back(&card);
        if (SoalOptionHelper* h = quiz::FillQuestionCard(card, q, false)) {
            toggleGroups.push_back(h->group);
            quiz::SwitchAllOff(*h);
        }
    }
}

}  // namespace kampus
