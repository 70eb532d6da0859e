/*
 * Keeps one row per player in minigame_scores, holding the best score beside the text and time of
 * the last accepted upload. An upload passes the check of its payload first and then a transaction
 * that compares it with the player's row, so resends, pacing and the best score are judged on one
 * state. The player's own score and the board are read from the same table, and seeding writes to
 * it without the payload check.
 */
#include "api/minigame/MinigameScores.h"

#include <variant>

#include "api/minigame/ScoreCheck.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

ScoreUploadOutcome refused(int status, std::string reason) {
    return {status, {protocol::kFailed, std::move(reason)}};
}

// Thrown inside the upload's transaction so that nothing of a refused upload stays.
struct Refused {
    ScoreUploadOutcome outcome;
};

}  // namespace

MinigameScores::MinigameScores(Store& store, const Clock& clock, protocol::ScoreRules rules)
    : store_(store), clock_(clock), rules_(std::move(rules)) {
    if (!rules_.usable()) {
        Log::Warn("mini-game scores are off: uploads are refused until KAMPUS_MINIGAME_KEY, KAMPUS_MINIGAME_FACTOR "
                  "and KAMPUS_MINIGAME_STEP (or --minigame-key, --minigame-factor, --minigame-step) are set");
    }
}

protocol::HiScoreResponse MinigameScores::best(const User& user) {
    const auto row = store_.runOne("SELECT best_score FROM minigame_scores WHERE user_id = ?", {user.id});
    return {protocol::kSucces, "", row ? std::to_string(row->integer(0)) : "0"};
}

ScoreUploadOutcome MinigameScores::upload(const User& user, const std::string& scrambled) {
    if (!rules_.usable()) return refused(503, "Mini-game scores are off on this server");
    // Needs no table, so a malformed or impossible score is turned away before a transaction
    // opens.
    const auto checked = checkScoreUpload(scrambled, rules_);
    if (const auto* refusal = std::get_if<ScoreRefusal>(&checked)) return refused(refusal->status, refusal->reason);
    const int score = std::get<protocol::ScorePayload>(checked).score;

    // Read once, so that the pacing test, last_upload_at and best_at agree on the time.
    const std::int64_t now = clock_.unixSeconds();
    // On Postgres the row lock makes two uploads of one player take turns; without it both could
    // pass the pacing test against the same old last_upload_at.
    const char* lock = store_.dialect() == SqlDialect::Postgres ? " FOR UPDATE" : "";
    try {
        store_.transaction([&](Sql& tx) {
            // A first upload starts from a row below any score; a refusal rolls it back. Two first
            // uploads at once meet at the key, and the second then reads the first one's row.
            tx.run("INSERT INTO minigame_scores (user_id, best_score, best_at, last_payload, last_upload_at)"
                   " VALUES (?, -1, ?, '', 0) ON CONFLICT (user_id) DO NOTHING",
                   {user.id, now});
            const auto row = tx.runOne(
                std::string("SELECT best_score, last_payload, last_upload_at FROM minigame_scores WHERE user_id = ?") +
                    lock,
                {user.id});
            if (!row) throw StoreError(StoreError::Kind::Other, "the mini-game score row was not written");
            // A client that lost the answer sends the same round again: answer as before.
            if (row->text(1) == scrambled) return;
            // Comes after the resend test, or a retry moments later would get 429. A fresh row has
            // last_upload_at 0, so a first upload passes.
            if (now - row->integer(2) < protocol::kShortestRoundSeconds) {
                throw Refused{refused(429, "A new score came sooner than a round can end")};
            }
            // Written for a score below the best too, so that pacing counts from each accepted
            // round.
            tx.run("UPDATE minigame_scores SET last_payload = ?, last_upload_at = ? WHERE user_id = ?",
                   {scrambled, now, user.id});
            // The starting -1 lets a first score of 0 count. An equal score leaves best_at alone,
            // which keeps the player's place among ties.
            if (score > row->integer(0)) {
                tx.run("UPDATE minigame_scores SET best_score = ?, best_at = ? WHERE user_id = ?",
                       {std::int64_t(score), now, user.id});
            }
        });
    } catch (const Refused& r) {
        return r.outcome;
    }
    return {200, {protocol::kSuccess, ""}};
}

protocol::ScoreListResponse MinigameScores::leaderboard() {
    protocol::ScoreListResponse list{protocol::kSuccess, {}};
    for (const auto& row : store_.run("SELECT u.username, s.best_score FROM minigame_scores s"
                                      " JOIN users u ON u.id = s.user_id"
                                      " ORDER BY s.best_score DESC, s.best_at, s.user_id LIMIT ?",
                                      {std::int64_t(protocol::kLeaderboardRows)})) {
        list.data.push_back({row.text(0), int(row.integer(1))});
    }
    return list;
}

void MinigameScores::seed(std::int64_t userId, int score) {
    const std::int64_t now = clock_.unixSeconds();
    // An existing row keeps its last_payload and last_upload_at, so seeding does not disturb the
    // pacing of uploads. A stored 3000 stays when 2400 is seeded.
    store_.run("INSERT INTO minigame_scores (user_id, best_score, best_at, last_payload, last_upload_at)"
               " VALUES (?, ?, ?, '', 0) ON CONFLICT (user_id) DO UPDATE SET"
               " best_score = excluded.best_score, best_at = excluded.best_at"
               " WHERE excluded.best_score > minigame_scores.best_score",
               {userId, std::int64_t(score), now});
}

}  // namespace kampus::api
