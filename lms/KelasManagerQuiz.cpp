// The class screen's side of a module's quiz: the student's finished attempts (the review button and
// the attempt list) and starting an attempt on the quiz screen.
#include "lms/CardIDHelper.h"
#include "lms/CardParts.h"
#include "lms/KelasManager.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "quiz/QuisManager.h"

namespace kampus {

using lms::SetPartActive;
using lms::SetPartText;
using lms::Show;

// The attempts are fetched again too: the list kept from the module's opening lacks the attempt just
// finished. Whichever answer comes last, the list shows the fresh attempts.
void KelasManager::OpenReviewPanel() {
    Show(detailmodulpanel, true);
    OpenListModul(lastMateriID, lastArrayID);
    lastopenReviewWhenComplete = true;
    GetReviewQuis(lastmodulquisid);
}

void KelasManager::GetReviewQuis(const std::string& id_quis) {
    Log::Info("geting reviw");
    showLoading(true);
    const int ask = ++reviewQuisAsk_;
    Api::Post<protocol::ReviewQuisListResponse>(endpoint(protocol::kGetReviewQuisUrl),
                                                {{"id_quis", id_quis}, {"id_user", userId()}})
        .Then(
            *this,
            [this, ask](const protocol::ReviewQuisListResponse& answer) {
                // A later module's attempts must not be replaced by an earlier module's late answer.
                if (ask != reviewQuisAsk_) return;
                lastReviewQuisRespons = answer;
                showLoading(false);
                SetPartActive(buttonpanelmodul, {4}, !answer.info_attempt.empty());
                if (reviewPanel && reviewPanel->activeSelf()) ShowReviewQuisList();
            },
            [this, ask](const HttpError& e) {
                if (ask == reviewQuisAsk_) logListError(e);
            });
}

void KelasManager::ShowReviewQuisList() {
    Show(reviewPanel, true);
    lms::ClearCards(tempcardListReviewQuis);
    const auto& attempts = lastReviewQuisRespons.info_attempt;
    for (std::size_t i = 0; cardListReviewQuis && rootlistReviewQuis && i < attempts.size(); ++i) {
        GameObject& card = cardListReviewQuis(*rootlistReviewQuis);
        SetPartText(&card, {1}, ui::escapeRichText(attempts[i].complete_date));
        SetPartText(&card, {3}, std::to_string(attempts[i].skor));
        if (auto* helper = lms::PartComponent<CardIDHelper>(&card, {4})) helper->id = std::int32_t(i);
        card.SetActive(true);
        tempcardListReviewQuis.push_back(&card);
    }
}

void KelasManager::AttempQuis(const std::string& id_quis) {
    showLoading(true);
    Api::Post<protocol::ListSoalQuisResponse>(endpoint(protocol::kAttemptQuisUrl),
                                              {{"id_quis", id_quis}, {"id_user", userId()}})
        .Then(
            *this,
            [this](const protocol::ListSoalQuisResponse& answer) {
                showLoading(false);
                // A refused attempt (no such quiz, not a member) has no questions to take.
                if (answer.result == protocol::kFailed)
                    return notify("Kuis Tidak Dapat Dibuka", ui::escapeRichText(answer.message));
                if (auto* quiz = gameObject().GetComponent<QuisManager>()) quiz->StartAttempt(answer, lastmodulname);
                else Log::Warn("Quiz: the class screen has no quiz screen");
            },
            [this](const HttpError& e) { logListError(e); });
}

}  // namespace kampus
