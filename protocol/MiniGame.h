// The mini-game's scores: the records of the three score calls and the rules of one round that the
// client plays and kampus-api checks an upload against. Shared so that both ends read one value.
#pragma once

#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Under play/api/. The best-score and upload calls are form posts with `login_token` (the acting
// user is the token's); the upload adds `score` (the scrambled payload, ScorePayload.h). The top
// scores are a plain GET with no fields.
inline constexpr const char* kGetHiScoreUrl = "getminigamescore.php";
inline constexpr const char* kSetHiScoreUrl = "setminigamescore.php";
inline constexpr const char* kGetLeaderboardUrl = "getminigameleaderboard.php";

// `result` is "succes" (kSucces) when the user's best score was found; `score` is decimal digits.
struct HiScoreResponse {
    std::string result, message, score;
};
KAMPUS_RECORD(HiScoreResponse, result, message, score)

struct ScoreData {
    std::string username;
    int score = 0;
};
KAMPUS_RECORD(ScoreData, username, score)

// `result` "success"; `data` holds the best entries in rank order, at most kLeaderboardRows.
struct ScoreListResponse {
    std::string result;
    std::vector<ScoreData> data;
};
KAMPUS_RECORD(ScoreListResponse, result, data)

inline constexpr int kLeaderboardRows = 10;

// One round as the scene plays it.
inline constexpr int kRoundSeconds = 50;        // MiniGame1Controller.timerCountdown
inline constexpr int kStartCountdownFrom = 5;   // timerStart: the numbers 5 … 0 are shown
inline constexpr int kCoinPoints = 100;
inline constexpr int kDiamondPoints = 500;
inline constexpr int kCollectibles = 50;        // picks, of which the first kDiamonds are diamonds
inline constexpr int kDiamonds = 10;
inline constexpr int kMaxRoundScore = kDiamonds * kDiamondPoints + (kCollectibles - kDiamonds) * kCoinPoints;
// From the scene's start to the end of a round without pauses: 1 s, then one second per start
// number, then the round.
inline constexpr int kShortestRoundSeconds = 1 + (kStartCountdownFrom + 1) + kRoundSeconds;

}  // namespace kampus::protocol
