/*
 * Runs a quiz attempt and the review of a finished one. Both go through FillQuis, which builds the
 * cards in server order, puts the answers on them by position and only then shuffles them. The
 * toggles on the cards are the only store of the current answers; GetJawabanString collects them
 * in server order for each save and for the submission. An attempt has up to two routines, the
 * countdown and the periodic save. SendJawaban stops both, whether a button or the end of the
 * countdown called it.
 */
#include "quiz/QuisManager.h"

#include "core/NotificationSystem.h"
#include "lms/CardParts.h"
#include "lms/LoadingIndicator.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "quiz/AnswerString.h"
#include "quiz/Countdown.h"
#include "quiz/QuestionCard.h"
#include "quiz/SeededShuffle.h"
#include "quiz/SoalOptionHelper.h"

namespace kampus {

using lms::Show;

namespace {

constexpr double kSaveEverySeconds = 5;

SoalOptionHelper* helperOf(GameObject* card) { return card ? card->GetComponent<SoalOptionHelper>() : nullptr; }

// The option chosen on a card: 0..4, or -1 when none is on.
int chosenOption(SoalOptionHelper& h) {
    for (int i = 0; i < 5; ++i)
        if (h.selected(i) && h.selected(i)->isOn) return i;
    return -1;
}

}  // namespace

std::string QuisManager::userId() const { return engine().prefs().GetString("id"); }

// Read from the class screen at each call; empty when that component is absent.
std::string QuisManager::quizId() const {
    const KelasManager* k = kelas();
    return k ? k->lastmodulquisid : std::string();
}

std::string QuisManager::endpoint(const char* file) const {
    const KelasManager* k = kelas();
    return (k ? k->domainSetting.ApiBase : std::string()) + file;
}

void QuisManager::StartAttempt(const ListSoalQuisResponse& response, const std::string& modulname) {
    StopAllRoutines();  // a quiz opened again must not keep the earlier opening's clocks
    listSoalQuisResponse = response;
    // Has to be set before FillQuis, which ends by shuffling with it. The stored response is
    // needed by then too, for the saved answers, and later by InitTimer for the times.
    currentSeed = response.seed;
    Show(donepanel, false);
    Show(quispanel, true);
    if (tjudulquis) tjudulquis->text = ui::escapeRichText(modulname);
    FillQuis(response.questions, false, "", "");
    InitTimer();
    StartRoutine(updatejawabanTimer());
}

// The order of steps matters: answer and verdict letters are matched to cards by server position,
// so both are applied before the shuffle at the end. `reviewjawaban` and `isbenar` are read only
// when `review` is true.
void QuisManager::FillQuis(const std::vector<SoalJawabanQuis>& soalJawabanQuis, bool review,
                           const std::string& reviewjawaban, const std::string& isbenar) {
    Show(btnkembali, review);
    Show(btnselesai, !review);
    // May still be showing from a submission that failed earlier.
    Show(btnkirimulang, false);
    if (tdurasiquis) tdurasiquis->gameObject().SetActive(!review);

    lms::ClearCards(tempcardsoald);
    lms::ScrollToTop(rootListsoal);
    // Both lists point to the previous cards and are emptied along with them.
    originalOrder.clear();
    toggleGroups.clear();
    for (const SoalJawabanQuis& q : soalJawabanQuis) {
        if (!cardprefabsoal || !rootListsoal) break;
        GameObject& card = cardprefabsoal(*rootListsoal);
        tempcardsoald.push_back(&card);
        if (SoalOptionHelper* h = quiz::FillQuestionCard(card, q, !review)) toggleGroups.push_back(h->group);
    }

    if (review) {
        Filljawaban(quiz::ConvertStringJawaban(reviewjawaban));
        FillBenarSalah(quiz::ConvertStringJawaban(isbenar));
    } else if (const auto saved = quiz::ConvertStringJawaban(listSoalQuisResponse.lastjawaban); !saved.empty()) {
        Filljawaban(saved);
    } else {
        for (GameObject* card : tempcardsoald)
            if (SoalOptionHelper* h = helperOf(card)) quiz::SwitchAllOff(*h);
    }
    DoStartShufle();
}

// Letter i belongs to the card at server position i; a card beyond the letters is left unanswered.
void QuisManager::Filljawaban(const std::vector<char>& lastjawaban) {
    for (std::size_t i = 0; i < tempcardsoald.size(); ++i) {
        SoalOptionHelper* h = helperOf(tempcardsoald[i]);
        if (!h) continue;
        // With three cards and two letters, the third card gets -1 and all its options are
        // switched off.
        const int option = i < lastjawaban.size() ? quiz::OptionIndex(lastjawaban[i]) : -1;
        if (option >= 0 && h->selected(option)) h->selected(option)->SetIsOn(true);
        else quiz::SwitchAllOff(*h);
    }
}

// A card beyond the verdict letters gets no marker: nothing says whether it was right.
void QuisManager::FillBenarSalah(const std::vector<char>& lastjawabanbenarsalah) {
    for (std::size_t i = 0; i < tempcardsoald.size() && i < lastjawabanbenarsalah.size(); ++i) {
        SoalOptionHelper* h = helperOf(tempcardsoald[i]);
        if (!h) continue;
        // Only 'y' counts as right; any other letter marks the card wrong.
        const bool benar = lastjawabanbenarsalah[i] == 'y';
        if (h->background) {
            h->background->gameObject().SetActive(true);
            h->background->color = benar ? benarColor : salahColor;
        }
        // Added after the question text was escaped, so these colour tags take effect. FillQuis
        // writes the text afresh on new cards, so the verdict appears once.
        if (h->soal) h->soal->text += benar ? "<color=green>  (Benar)" : "<color=red>  (Salah)";
    }
    // FillQuestionCard locked only the selected variants; this locks all toggles in the groups.
    for (ui::ToggleGroup* group : toggleGroups)
        if (group)
            for (ui::Toggle* t : group->toggles) t->interactable = false;
}

// In server order whatever the screen shows, so that the order on screen never changes the answers.
std::string QuisManager::GetJawabanString() {
    // Until DoStartShufle has recorded the original order the sizes differ, and the card list, not
    // yet shuffled, is itself in server order.
    const std::vector<GameObject*>& serverOrder = originalOrder.size() == tempcardsoald.size() ? originalOrder
                                                                                              : tempcardsoald;
    std::vector<char> letters;
    letters.reserve(serverOrder.size());
    for (GameObject* card : serverOrder) {
        SoalOptionHelper* h = helperOf(card);
        // A card without a helper or a choice still adds its entry. Leaving it out would move
        // every later answer to the wrong question: three cards with the second unanswered must
        // give three entries.
        letters.push_back(quiz::OptionLetter(h ? chosenOption(*h) : -1));
    }
    return quiz::AnswerString(letters);
}

void QuisManager::DoStartShufle() {
    // The copy must be taken before shuffling, since the shuffle reorders `tempcardsoald` in place
    // and the server order would be lost.
    originalOrder = tempcardsoald;
    ShuffleAndReorder();
}

void QuisManager::ShuffleAndReorder() {
    if (tempcardsoald.empty()) return;
    quiz::SeededShuffle(tempcardsoald, currentSeed);
    // Moving each card to the end in turn leaves the children in list order: for C, A, B the
    // screen ends up showing C, A, B.
    for (GameObject* card : tempcardsoald) card->SetAsLastSibling();
}

void QuisManager::ReshuffleToOriginal() {
    // Needs the order recorded by DoStartShufle; before that `originalOrder` is empty and the card
    // list would become empty as well.
    tempcardsoald = originalOrder;
    for (GameObject* card : tempcardsoald) card->SetAsLastSibling();
}

void QuisManager::InitTimer() {
    const std::optional<double> left = quiz::TimeLeft(listSoalQuisResponse.attempttime, listSoalQuisResponse.duration,
                                                      listSoalQuisResponse.datetimenow);
    // Without readable times the quiz goes on with no countdown; StartAttempt starts the periodic
    // save either way.
    if (!left) {
        Log::Warn("Quiz countdown: the server's times do not read: " + listSoalQuisResponse.attempttime + ", " +
                  listSoalQuisResponse.datetimenow);
        return;
    }
    // Exactly 0 still starts the countdown: it shows the zero time and submits one second later.
    if (*left < 0) return;  // past its time: the server closes it; the student may still submit
    timeLeft = *left;
    showTimeLeft();
    StartRoutine(timerTiming());
}

void QuisManager::showTimeLeft() {
    if (tdurasiquis) tdurasiquis->text = quiz::CountdownText(timeLeft);
}

// Unscaled seconds: the attempt's time runs on the server whatever the world's time scale.
Routine QuisManager::timerTiming() {
    for (;;) {
        co_await WaitRealtime(1);
        timeLeft -= 1;
        // Submission comes on the first tick below zero: 2.5 seconds left goes to 1.5, 0.5 and
        // then -0.5, so the answers are sent at the third tick.
        if (timeLeft < 0) {
            SendJawaban();
            co_return;
        }
        showTimeLeft();
    }
}

// The first save comes one interval after the start. The loop has no end of its own; it runs until
// StopAllRoutines is called by a submission, a new attempt or a review.
Routine QuisManager::updatejawabanTimer() {
    for (;;) {
        co_await WaitRealtime(kSaveEverySeconds);
        SendJawabanTimer();
    }
}

// Each save carries the complete answers, so a failed one is only logged and the next makes up for
// it.
void QuisManager::SendJawabanTimer() {
    Api::Post<SendJawabanResponse>(endpoint(protocol::kSendJawabanTimerQuisUrl),
                                   {{"id_user", userId()}, {"id_quis", quizId()}, {"jawaban", GetJawabanString()}})
        .Then(
            *this, [](const SendJawabanResponse&) { Log::Info("oke updating quis jawaban"); },
            [](const HttpError& e) { Log::Warn("Error updating quis jawaban" + e.message); });
}

void QuisManager::SendJawaban() {
    if (sending_) return;
    // Stops the countdown and the periodic save, so neither a second submission nor a new save
    // starts after this one.
    StopAllRoutines();
    Show(quispanel, false);
    Show(btnkirimulang, false);
    lms::ShowLoading(engine(), true);
    const std::string id = quizId();
    const std::string jawaban = GetJawabanString();
    Log::Info("idq:" + id);
    Log::Info("jawaban:" + jawaban);
    sending_ = true;
    Api::Post<SendJawabanResponse>(endpoint(protocol::kSendJawabanQuisUrl),
                                   {{"id_user", userId()}, {"id_quis", id}, {"jawaban", jawaban}})
        .Then(
            *this,
            [this](const SendJawabanResponse& answer) {
                sending_ = false;
                lms::ShowLoading(engine(), false);
                // The server answered but turned the submission down. The quiz panel stays hidden
                // and no resend is offered, unlike a request that failed.
                if (answer.result == protocol::kFailed) return refused(answer.message);
                temprespons = answer;
                Show(donepanel, true);
                if (skor) skor->text = "Skor Kamu: " + std::to_string(answer.score);
                if (minimumskor) minimumskor->text = "Minimum Skor: " + std::to_string(answer.minimum_score);
                // Passing is decided by the server's `is_complete`; the score and the minimum are
                // displayed but not compared here.
                if (messagetext)
                    messagetext->text =
                        answer.is_complete
                            ? "<color=green>Selamat,kamu lulus quis ini,sekarang kamu bisa review hasil quis atau "
                              "mencoba modul lain"
                            : "<color=red>Sayang sekali,kamu gagal lulus quis ini,kamu bisa review hasil quis dan "
                              "mencoba lagi";
            },
            [this](const HttpError& e) {
                // Must be cleared here as well as on success, or the resend button would stop at
                // the check at the top.
                sending_ = false;
                Log::Warn("Error Getting player claass" + e.message);
                lms::ShowLoading(engine(), false);
                sendFailed();
            });
}

// The answers are still on the cards: the quiz comes back with a button that sends them again. Its
// countdown stopped with the submission, so it is not shown standing still.
void QuisManager::sendFailed() {
    // The periodic save is not started again either. Answers changed from here on travel with the
    // resend, which reads the cards anew.
    Show(quispanel, true);
    Show(btnselesai, false);
    if (tdurasiquis) tdurasiquis->gameObject().SetActive(false);
    Show(btnkirimulang, true);
    if (auto* notes = NotificationSystem::instance.of(engine()))
        notes->ShowPopUpDialog("Jawaban Belum Terkirim",
                               "Jawaban kuis tidak dapat dikirim. Jawabanmu masih ada di layar kuis; tekan "
                               "\"Kirim Ulang\" untuk mengirimnya lagi.");
}

// The server keeps what it last accepted; sending the same again would be refused again.
void QuisManager::refused(const std::string& message) {
    if (auto* notes = NotificationSystem::instance.of(engine()))
        notes->ShowPopUpDialog("Jawaban Ditolak", ui::escapeRichText(message.empty() ? "Kuis ini sudah ditutup." : message));
}

void QuisManager::ReviewQuis(std::int32_t arrayID) {
    const KelasManager* k = kelas();
    if (!k) return;
    const auto& attempts = k->lastReviewQuisRespons.info_attempt;
    // Checked before anything is stopped or hidden, so a wrong index leaves the current screen as
    // it was.
    if (arrayID < 0 || std::size_t(arrayID) >= attempts.size()) {
        Log::Warn("Quiz review: no attempt " + std::to_string(arrayID));
        return;
    }
    StopAllRoutines();
    Show(donepanel, false);
    if (tjudulquis) tjudulquis->text = "Review Quis";
    Show(quispanel, true);
    const protocol::InfoAttempQuis& attempt = attempts[std::size_t(arrayID)];
    // Each attempt has its own seed, set before FillQuis so that the review is shuffled with that
    // attempt's seed. No timer is started here, so a review neither counts down nor saves.
    currentSeed = attempt.seed;
    FillQuis(k->lastReviewQuisRespons.questions, true, attempt.jawaban, attempt.apakahbenar);
}

}  // namespace kampus
