// Whether an uploaded mini-game score could have come from one honest round: the scrambled text must
// open with the shared key word into four numbers whose check values fit the score and the round's
// countdowns. Shared rules only; who uploads and how often is MinigameScores' concern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/ScorePayload.h"

namespace kampus::api {

struct ScoreRefusal {
    int status;          // 400: not a payload at all; 422: a payload no round gives
    std::string reason;  // for the uploader; never carries the key word
};

// True when `score` is a number of coins and diamonds that one round can hold.
bool scoreFromPicks(std::int64_t score);

// The payload inside `scrambled`, or why it is refused. `rules` must be usable.
std::variant<protocol::ScorePayload, ScoreRefusal> checkScoreUpload(std::string_view scrambled,
                                                                    const protocol::ScoreRules& rules);

}  // namespace kampus::api
