/*
 * Drives many takers through one quiz over HTTP and compares what the server acknowledged with
 * what it gives back later. The calls go in order: openAttempts marks takers with a fresh attempt
 * as live, saveAll sends their scheduled saves and keeps the last acknowledged letters, and
 * submitAndCheck holds the server's answers against those letters. Session k works on its own
 * element of takers_, while the shared counts are atomics or sit behind a mutex. These requests go
 * through postUntilAnswered, which resends them; saveToEmptyHandler posts each save once instead.
 */
#include "bench/quizload/QuizTakers.h"

#include <mutex>
#include <thread>

#include "api/quiz/AnswerSheet.h"
#include "protocol/Accounts.h"
#include "protocol/Quiz.h"

namespace kampus::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A saturated server answers late, and a late answer is still an answer: cpp-httplib's own 5 s
// would count it as none and send the save again.
constexpr auto kAnswerWait = std::chrono::seconds(60);

// How long a taker keeps sending one request again while nothing answers it.
constexpr auto kGiveUpAfter = std::chrono::seconds(120);
constexpr auto kRetryGap = std::chrono::milliseconds(50);

std::string path(const char* endpoint) { return std::string("/play/api/") + endpoint; }

// '#' ends a URL's path, so it travels escaped in a form.
std::string formText(const std::string& answers) {
    std::string out;
    for (char c : answers) out += c == '#' ? std::string("%23") : std::string(1, c);
    return out;
}

// Success needs three things: an HTTP answer, status 200, and a decodable body whose own result
// field reports success. A 200 carrying a failure result therefore counts as refused.
template <class T>
std::optional<T> successful(const httplib::Result& r) {
    if (!r || r->status != 200) return std::nullopt;
    auto record = record::decode<T>(r->body);
    if (!record || record->result != protocol::kSuccess) return std::nullopt;
    return record;
}

void prepare(httplib::Client& client, const std::string& token) {
    client.set_read_timeout(kAnswerWait);
    client.set_write_timeout(kAnswerWait);
    if (!token.empty()) client.set_bearer_token_auth(token);
}

// No answer, or a server error: the request is worth sending again once the server is back.
bool unanswered(const httplib::Result& r) { return !r || r->status >= 500; }

struct Answered {
    httplib::Result result;
    bool sentAgain = false;  // an earlier copy got no answer (and may have been carried out)
};

// Sends until an answer comes (or the time runs out); with `timed`, every copy sent is timed
// there (an answered one as done, one without an answer as failed).
Answered postUntilAnswered(httplib::Client& client, const std::string& where, const std::string& body,
                           TakerCounts& counts, LoadResult* timed = nullptr) {
    // The deadline is looked at only after a copy has failed, so at least one is sent, and a slow
    // last copy can end well past it. The caller then receives that failed result and must still
    // check it.
    const auto giveUp = Clock::now() + kGiveUpAfter;
    for (bool again = false;; again = true) {
        std::optional<httplib::Result> r;
        const auto send = [&] {
            r.emplace(client.Post(where, body, "application/x-www-form-urlencoded"));
            return !unanswered(*r);
        };
        // A 4xx counts as done here, since the server did answer; whether it accepted the request
        // is for the caller to decide.
        timed ? timeOne(*timed, send) : send();
        if (!unanswered(*r) || Clock::now() > giveUp) return {std::move(*r), again};
        counts.noteUnanswered(*r);
        std::this_thread::sleep_for(kRetryGap);
    }
}

// The first save of every taker is due one period after the phase starts; the takers' saves are
// spread evenly over a period.
class Schedule {
public:
    Schedule(std::chrono::milliseconds period, int takers) : period_(period), takers_(takers) {}
    Clock::time_point due(int taker, int save) {
        // The clock starts when the first taker asks for a due time, not at construction; takers
        // arriving together wait here until start_ is set.
        std::call_once(started_, [this] { start_ = Clock::now(); });
        // With a 50 ms period and 10 takers, taker 3 is due at 50 + 15 = 65 ms, then at 115 ms.
        // Multiplying before dividing keeps the offset: 50 * 3 / 10 is 15, while 3 / 10 alone
        // would be 0.
        return start_ + period_ * (save + 1) + period_ * taker / takers_;
    }

private:
    std::chrono::milliseconds period_;
    int takers_;
    std::once_flag started_;
    Clock::time_point start_;
};

}  // namespace

void TakerCounts::noteUnanswered(const httplib::Result& r) {
    ++retries;
    // The text is the key the causes are counted under, so equal failures share one entry; the cut
    // at 120 characters keeps long error pages out of it.
    const std::string cause = r ? "status " + std::to_string(r->status) + ": " + r->body.substr(0, 120)
                                : "no answer: " + httplib::to_string(r.error());
    std::lock_guard lock(mutex_);
    ++causes_[cause];
}

std::string TakerCounts::unansweredCauses() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& [cause, count] : causes_) out += "  " + std::to_string(count) + " x " + cause + "\n";
    return out;
}

QuizTakers::QuizTakers(QuizPlan plan, const std::vector<std::string>& tokens, std::int64_t quizId)
    : plan_(std::move(plan)), quizField_("id_quis=" + std::to_string(quizId)) {
    // changeOne writes only a to e, so a 'z' marks a question no save has reached yet.
    for (const auto& t : tokens) takers_.push_back({t, std::string(plan_.correct.size(), 'z'), false});
}

// Needs at least one letter, as it divides by their number. With 20 questions, save 23 of taker 2
// changes position 3 to index (1 + 2) % 5 = 3, a 'd'; save 3 had put a 'c' there. Each round moves
// a position one letter on, so a save always differs from the one before.
void QuizTakers::changeOne(std::string& letters, int k, int n) {
    const auto count = int(letters.size());
    letters[std::size_t(n % count)] = "abcde"[(n / count + k) % 5];
}

void QuizTakers::openAttempts(int port) {
    runSessions(port, int(takers_.size()), [&](httplib::Client& client, int k, LoadResult&) {
        auto& taker = takers_[std::size_t(k)];
        prepare(client, taker.token);
        const auto opened = postUntilAnswered(client, path(protocol::kAttemptQuisUrl), quizField_, counts_);
        const auto attempt = successful<protocol::ListSoalQuisResponse>(opened.result);
        // Answers already present mean an earlier attempt was resumed, which would spoil the later
        // comparison, so that taker is counted as refused and sits out.
        taker.live = attempt && attempt->lastjawaban.empty();
        if (!taker.live) ++counts_.refused;
    });
}

LoadResult QuizTakers::saveAll(int port) {
    Schedule schedule(plan_.savePeriod, int(takers_.size()));
    return runSessions(port, int(takers_.size()), [&](httplib::Client& client, int k, LoadResult& tally) {
        auto& taker = takers_[std::size_t(k)];
        if (!taker.live) return;
        prepare(client, taker.token);
        for (int n = 0; n < plan_.saves; ++n) {
            // Due times are absolute: a taker held up by a slow answer finds its next ones already
            // past and sends at once until it has caught up.
            std::this_thread::sleep_until(schedule.due(k, n));
            // The change is made on a copy and kept only after a success, so taker.letters stays
            // at the last acknowledged save. A refusal also clears `live`, which keeps the taker
            // out of submitAndCheck.
            std::string letters = taker.letters;
            changeOne(letters, k, n);
            const std::string body = quizField_ + "&jawaban=" + formText(api::answerText(letters));
            const auto sent =
                postUntilAnswered(client, path(protocol::kSendJawabanTimerQuisUrl), body, counts_, &tally);
            if (!successful<protocol::SendJawabanResponse>(sent.result)) {
                ++counts_.refused;
                taker.live = false;
                return;
            }
            taker.letters = letters;
            ++counts_.acknowledgedSaves;
        }
    });
}

void QuizTakers::submitAndCheck(int port) {
    runSessions(port, int(takers_.size()), [&](httplib::Client& client, int k, LoadResult&) {
        auto& taker = takers_[std::size_t(k)];
        if (!taker.live) return;
        prepare(client, taker.token);
        const auto resumed = successful<protocol::ListSoalQuisResponse>(
            postUntilAnswered(client, path(protocol::kAttemptQuisUrl), quizField_, counts_).result);
        if (!resumed) {
            ++counts_.refused;
            return;
        }
        if (api::parseAnswers(resumed->lastjawaban, plan_.correct.size()) != taker.letters) ++counts_.missingSaves;

        const std::string answers = api::answerText(taker.letters);
        const auto expected = api::mark(taker.letters, plan_.correct).score;
        const auto sent = postUntilAnswered(client, path(protocol::kSendJawabanQuisUrl),
                                            quizField_ + "&jawaban=" + formText(answers), counts_);
        const auto scored = successful<protocol::SendJawabanResponse>(sent.result);
        // 409 to a copy sent again: the first one committed but its answer was lost with the server.
        const bool lostAnswer = !scored && sent.sentAgain && sent.result && sent.result->status == 409;
        if (!scored && !lostAnswer) {
            ++counts_.refused;
            return;
        }
        const auto review = successful<protocol::ReviewQuisListResponse>(
            postUntilAnswered(client, path(protocol::kGetReviewQuisUrl), quizField_, counts_).result);
        // Exactly one attempt must be listed, with the submitted text and the locally computed
        // score. The submission's own score is compared too, unless its answer was lost and there
        // is none.
        const bool shown = review && review->info_attempt.size() == 1 &&
                           review->info_attempt.front().jawaban == answers &&
                           review->info_attempt.front().skor == expected && (!scored || scored->score == expected);
        if (!shown) ++counts_.missingFinals;
        if (shown && lostAnswer) ++counts_.finalsUnanswered;
    });
}

LoadResult QuizTakers::saveToEmptyHandler(const QuizPlan& plan, int takers, int port, const std::string& where,
                                          TakerCounts& failures) {
    Schedule schedule(plan.savePeriod, takers);
    return runSessions(port, takers, [&](httplib::Client& client, int k, LoadResult& tally) {
        prepare(client, "");
        std::string letters(plan.correct.size(), 'z');
        for (int n = 0; n < plan.saves; ++n) {
            std::this_thread::sleep_until(schedule.due(k, n));
            // Letters move on even after a failed post, because nothing here is resumed or
            // compared afterwards.
            changeOne(letters, k, n);
            const std::string body = "id_quis=1&jawaban=" + formText(api::answerText(letters));
            timeOne(tally, [&] {
                auto r = client.Post(where, body, "application/x-www-form-urlencoded");
                // Stricter than the real run's timing: anything but a 200 is timed as failed.
                if (r && r->status == 200) return true;
                failures.noteUnanswered(r);
                return false;
            });
        }
    });
}

}  // namespace kampus::bench
