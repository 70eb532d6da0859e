/*
 * Runs the round as a chain: Start lays out the spots and launches the start countdown, which
 * hands over the controls and launches the round countdown, which finishes in endRound. Meanwhile
 * pick-ups raise the score and its multiple x2, and the two countdowns add up tx1 and tx2.
 * endRound freezes the round and calls TrySetHiScore, which sends these four values together and
 * leaves the end panel either finished or offering a retry.
 */
#include "minigame/MiniGame1Controller.h"

#include <charconv>
#include <numeric>
#include <vector>

#include "core/AuthManager.h"
#include "minigame/MiniGame1GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "protocol/Accounts.h"

namespace kampus {
namespace {

constexpr ui::Color kSendingColor{0, 1, 0, 1};
constexpr ui::Color kFailedColor{1, 0, 0, 1};

void setText(ui::Text* t, const std::string& text) {
    if (t) t->text = text;
}

}  // namespace

MiniGame1GameManager* MiniGame1Controller::game() const { return MiniGame1GameManager::_instace.of(engine()); }

void MiniGame1Controller::Start() {
    // Without a login no round begins: the spots are not laid out, no countdown starts and the
    // best score is not requested.
    if (!AuthManager::instance.of(engine())) {
        SetShown(notLoginPanel, true);
        if (auto* g = game()) g->DisableControll(true, CursorLockMode::None);
        return;
    }
    SetShown(texterror, false);
    engine().service<Physics>().autoSimulation = true;
    for (int i = 0; i < 3; ++i) AcakPosisi();
    Enable50();
    setText(textcountdown, kTimePrefix + KonversiKeMenitDetik(timerCountdown));
    SetShown(starttingPanel, true);
    if (auto* g = game()) g->DisableControll(false, CursorLockMode::Locked);
    StartRoutine(ContdownStartTheGame());
    GetLastHiScore();
}

// Shuffles the numbers 0 to n-1 by swapping each place with a random one at or after it, so each
// number occurs once, then uses them as new sibling positions. The moves happen one after another
// and child(k) is looked up after the earlier ones, so the final order need not equal the list.
// The early return also matters for the arithmetic: with no children, n - 1 would wrap around.
void MiniGame1Controller::AcakPosisi() {
    if (!coinTransformChild || coinTransformChild->childCount() == 0) return;
    const std::size_t n = coinTransformChild->childCount();
    std::vector<std::size_t> list(n);
    std::iota(list.begin(), list.end(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, n - 1);
        std::swap(list[i], list[pick(random_)]);
    }
    for (std::size_t k = 0; k < n; ++k) coinTransformChild->child(k).SetSiblingIndex(list[k]);
}

void MiniGame1Controller::Enable50() {
    if (!coinTransformChild) return;
    AcakPosisi();
    AcakPosisi();
    // A container with fewer spots than picks gets as many picks as it has spots.
    const int picks = std::min<int>(protocol::kCollectibles, int(coinTransformChild->childCount()));
    for (int i = 0; i < picks; ++i) {
        AcakPosisi();
        GameObject& spot = coinTransformChild->child(std::size_t(i));
        spot.SetActive(true);
        // The first kDiamonds passes swap the coin model for the diamond model. A spot without a
        // collectible, or a collectible with fewer than two models, is left as it is.
        if (i >= protocol::kDiamonds || spot.childCount() == 0) continue;
        GameObject& collectible = spot.child(0);
        if (collectible.childCount() < 2) continue;
        collectible.child(0).SetActive(false);
        collectible.child(1).SetActive(true);
    }
    // This cleanup relies on the scene's spots starting inactive: a spot that was already active
    // stays in the round.
    for (const auto& spot : coinTransformChild->children())
        if (!spot->activeSelf()) spot->Destroy();
}

// Counts down to zero inclusive, so there is one step more than timerStart. With timerStart 3 the
// text shows 3, 2, 1, 0, tx1 grows by four countdownSteps, and the controls come after five waits
// of one second, counting the one before the loop.
Routine MiniGame1Controller::ContdownStartTheGame() {
    co_await Wait(1);
    for (int i = timerStart; i >= 0; --i) {
        co_await Wait(1);
        setText(textStarttingCountdown, std::to_string(i));
        tx1 += scoreRules.countdownStep;
    }
    SetShown(starttingPanel, false);
    if (auto* g = game()) g->EnableControll();
    StartRoutine(StartCountdown());
}

// Each pass lasts a second and adds to tx2 even while paused; the pause holds back just the
// remaining time. An unpaused round of 60 makes 60 passes, so tx2 ends at 60 countdownSteps, and
// ten paused passes would make it 70. The last pass still waits its second with 00:00 on screen.
Routine MiniGame1Controller::StartCountdown() {
    timerCountdownGame = timerCountdown;
    while (true) {
        if (!ispause) {
            --timerCountdownGame;
            setText(textcountdown, kTimePrefix + KonversiKeMenitDetik(timerCountdownGame));
        }
        co_await Wait(1);
        tx2 += scoreRules.countdownStep;
        if (timerCountdownGame <= 0) break;
    }
    endRound();
}

// Pads minutes and seconds to two digits: 125 becomes "02:05".
std::string MiniGame1Controller::KonversiKeMenitDetik(int detik) {
    auto twoDigits = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return twoDigits(detik / 60) + ":" + twoDigits(detik % 60);
}

void MiniGame1Controller::addPoints(int points) {
    score += points;
    // Recomputed from the whole score rather than added to, so x2 stays score times shadowFactor:
    // a score of 30 with a factor of 7 gives 210.
    x2 = score * scoreRules.shadowFactor;
    setText(textScore, std::to_string(score));
}

void MiniGame1Controller::OnGotCoin() { addPoints(protocol::kCoinPoints); }
void MiniGame1Controller::OnGotDiamond() { addPoints(protocol::kDiamondPoints); }

// The comparison is strict, so equalling the old best still shows the old best. While hiscore is
// 0, because nothing has loaded or the request failed, a score above 0 reads as a new best.
void MiniGame1Controller::showBest() {
    setText(textbest, hiscore < score ? std::string(kNewBest) : kBestPrefix + std::to_string(hiscore));
}

void MiniGame1Controller::endRound() {
    if (auto* g = game()) g->DisableControll(true, CursorLockMode::None);
    // Pick-ups check this flag, so it is set before the score is shown and sent; otherwise the two
    // could differ from a later score.
    isend = true;
    SetShown(endPanel, true);
    setText(textcurent, kCurrentPrefix + std::to_string(score));
    showBest();
    TrySetHiScore();
}

// Runs at the start of the round and again with each upload attempt. A successful answer redraws
// the best-score text, so the text endRound has just set can change when it arrives.
void MiniGame1Controller::GetLastHiScore() {
    currentRequest = {domainSetting.ApiBase + domainSetting.GetHiScoreUrl,
                      {{"login_token", engine().prefs().GetString("token")}}};
    Api::Post<protocol::HiScoreResponse>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::HiScoreResponse& answer) {
                int best = 0;
                const char* end = answer.score.data() + answer.score.size();
                const auto [at, ec] = std::from_chars(answer.score.data(), end, best);
                // The score arrives as text and must be a number to its last character: "120" is
                // taken, while "" and "120x" count as 0. The result is compared with kSucces here,
                // but with kSuccess for the upload; these are two separate constants.
                if (answer.result != protocol::kSucces || ec != std::errc() || at != end) {
                    hiscore = 0;
                    return;
                }
                hiscore = best;
                showBest();
            },
            [this](const HttpError& e) {
                Log::Info("Error" + e.message);
                hiscore = 0;
            });
}

void MiniGame1Controller::showUploadFailed() {
    if (texterror) {
        texterror->color = kFailedColor;
        texterror->text = kSendFailed;
    }
    SetShown(btnretry, true);
    SetShown(spinnerUploading, false);
}

// Exit and play again stay hidden until the server accepts the score; a failure brings up the
// retry button instead. Score and counters are not touched here, so another call sends the same
// values.
void MiniGame1Controller::TrySetHiScore() {
    // Comes before the upload request is built because both calls write currentRequest, which must
    // end up holding the upload.
    GetLastHiScore();
    SetShown(btnexit, false);
    SetShown(btnplayagain, false);
    SetShown(btnretry, false);
    if (texterror) {
        texterror->color = kSendingColor;
        texterror->text = kSending;
    }
    SetShown(texterror, true);
    SetShown(spinnerUploading, true);
    // Incomplete rules lead to the same failed state as a refused upload, with the reason in the
    // log.
    if (!scoreRules.usable()) {
        Log::Warn("score not sent: minigame_key, minigame_factor and minigame_step are not all set");
        showUploadFailed();
        return;
    }
    // The order of the values matters: the round countdown's tx2 goes before the start countdown's
    // tx1.
    const std::string payload = protocol::FormatScorePayload({score, x2, tx2, tx1});
    currentRequest = {domainSetting.ApiBase + domainSetting.SetHiScoreUrl,
                      {{"login_token", engine().prefs().GetString("token")}, {"score", XOREncrypt(payload)}}};
    Api::Post<protocol::ServerResponds>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::ServerResponds& answer) {
                // An answer can arrive without an HTTP error and still not be a success, so it is
                // treated like a failed request.
                if (answer.result != protocol::kSuccess) return showUploadFailed();
                SetShown(texterror, false);
                SetShown(spinnerUploading, false);
                SetShown(btnplayagain, true);
                SetShown(btnexit, true);
            },
            [this](const HttpError& e) {
                Log::Info("Error" + e.message);
                showUploadFailed();
            });
}

std::string MiniGame1Controller::XOREncrypt(const std::string& text) const {
    return protocol::XorScramble(text, scoreRules.keyWord);
}

}  // namespace kampus
