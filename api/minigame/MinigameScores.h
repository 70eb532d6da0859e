// The mini-game's lasting scores: each player's best, the top of the board, and the uploads that
// change them. An upload counts only when its check values fit one round and it comes no sooner
// after the player's last one than a round can end; the same upload sent again counts once.
#pragma once

#include <string>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/store/Store.h"
#include "protocol/Accounts.h"
#include "protocol/MiniGame.h"
#include "protocol/ScorePayload.h"

namespace kampus::api {

// An upload's outcome: status 200 with "success", or a refusal's HTTP status and its reason.
struct ScoreUploadOutcome {
    int status = 200;
    protocol::ServerResponds answer;
};

class MinigameScores {
public:
    // Without usable rules every upload is refused; this logs once that scores are off.
    MinigameScores(Store& store, const Clock& clock, protocol::ScoreRules rules);

    // "succes" with the best score; "0" for a player who has none yet.
    protocol::HiScoreResponse best(const User& user);
    ScoreUploadOutcome upload(const User& user, const std::string& scrambled);
    // The best kLeaderboardRows players, highest first; of equal scores the one reached first.
    protocol::ScoreListResponse leaderboard();

    // Sets a best score directly (the demo's board), keeping a higher one.
    void seed(std::int64_t userId, int score);

private:
    Store& store_;
    const Clock& clock_;
    const protocol::ScoreRules rules_;
};

}  // namespace kampus::api
