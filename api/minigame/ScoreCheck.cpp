#include "api/minigame/ScoreCheck.h"

#include "protocol/MiniGame.h"

namespace kampus::api {

using namespace protocol;

bool scoreFromPicks(std::int64_t score) {
    if (score < 0 || score > kMaxRoundScore) return false;
    // Spots picked among the first picks carry diamonds, the others coins.
    for (std::int64_t diamonds = 0; diamonds <= kDiamonds; ++diamonds) {
        const std::int64_t rest = score - diamonds * kDiamondPoints;
        if (rest < 0) break;
        if (rest % kCoinPoints == 0 && rest / kCoinPoints <= kCollectibles - kDiamonds) return true;
    }
    return false;
}

std::variant<ScorePayload, ScoreRefusal> checkScoreUpload(std::string_view scrambled, const ScoreRules& rules) {
    const auto text = XorUnscramble(scrambled, rules.keyWord);
    if (!text) return ScoreRefusal{400, "The score is not a scrambled payload"};
    const auto payload = ParseScorePayload(*text);
    if (!payload) return ScoreRefusal{400, "The score payload is not four numbers"};

    // 64-bit products: a forged score times the factor must not wrap into a match.
    const std::int64_t step = rules.countdownStep;
    if (!scoreFromPicks(payload->score)) return ScoreRefusal{422, "No round gives this score"};
    if (payload->x2 != std::int64_t(payload->score) * rules.shadowFactor) {
        return ScoreRefusal{422, "The score's check value does not fit"};
    }
    if (payload->tx1 != (kStartCountdownFrom + 1) * step) {
        return ScoreRefusal{422, "The start countdown does not fit a round"};
    }
    // A round lasts at least its length; pauses only add whole steps.
    if (payload->tx2 < kRoundSeconds * step || payload->tx2 % step != 0) {
        return ScoreRefusal{422, "The round countdown does not fit a round"};
    }
    return *payload;
}

}  // namespace kampus::api
