/*
 * Connects the score service to the router: two form posts that first settle which player is
 * acting, and one page that needs no player. Failures leave the handlers as HttpFailure exceptions
 * carrying the status.
 */
#include "api/http/MinigameRoutes.h"

#include "api/http/BearerAuth.h"

namespace kampus::api {
namespace {

// The player a score call acts for: the login token's (header or `login_token`), never anyone a
// second token names.
User scorePlayer(const ApiRequest& r, AccountService& accounts) {
    std::string token;
    try {
        token = actingToken(r, accounts, "login_token");
    } catch (const HttpFailure& conflict) {
        // A failure while picking the token keeps its message but becomes a 403, apart from the
        // 401 below for a missing or unknown token.
        throw HttpFailure(403, conflict.what());
    }
    // An empty token skips the lookup and ends in the same 401 as an expired one.
    const auto user = token.empty() ? std::nullopt : accounts.userForToken(token);
    if (!user) throw HttpFailure(401, "Invalid or expired token, please log in again");
    return *user;
}

}  // namespace

void addMinigameRoutes(Router& router, AccountService& accounts, MinigameScores& scores) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kGetHiScoreUrl, [&](const ApiRequest& r) {
        return Router::answer(scores.best(scorePlayer(r, accounts)));
    });
    router.postForm(base + protocol::kSetHiScoreUrl, [&](const ApiRequest& r) {
        const auto outcome = scores.upload(scorePlayer(r, accounts), r.field("score"));
        // Only a 200 outcome is sent as a normal answer; any other status is raised with the
        // service's message.
        if (outcome.status != 200) throw HttpFailure(outcome.status, outcome.answer.message);
        return Router::answer(outcome.answer);
    });
    // A page handler returns the whole response, so status and content type are set here by hand.
    router.getPage(base + protocol::kGetLeaderboardUrl, [&scores](const PageRequest&) {
        httplib::Response res;
        res.status = 200;
        res.set_content(Router::answer(scores.leaderboard()), "application/json");
        return res;
    });
}

}  // namespace kampus::api
