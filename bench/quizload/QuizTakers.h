// Simulated students taking one timed quiz at once through kampus-api's four student endpoints:
// each opens an attempt, saves its answers on a fixed period with one answer changed per save,
// then reads the attempt back, submits and reads its review. A request that gets no answer (the
// server is down) is sent again until it does; a save counts as acknowledged only once a 200
// "success" came back, and the last acknowledged save of every taker must be what the server
// gives back on resumption, and its final submission what the review shows and scores.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bench/api/Load.h"

namespace kampus::bench {

struct QuizPlan {
    int saves = 120;                               // per taker: 10 minutes of quiz time every 5 s
    std::chrono::milliseconds savePeriod{50};      // 5 s of quiz time
    std::string correct;                           // one letter per question
};

struct TakerCounts {
    std::atomic<long> acknowledgedSaves{0};
    std::atomic<long> refused{0};          // a 4xx or a failed answer that ended a taker's run early
    std::atomic<long> missingSaves{0};     // resumption did not give back the last acknowledged save
    std::atomic<long> missingFinals{0};    // the review lacks the final answers or scores them otherwise
    std::atomic<long> finalsUnanswered{0}; // a final submission committed whose answer was lost (seen in the review)
    std::atomic<long> retries{0};          // requests that got no answer (a taker sends them again)

    // Why requests got no answer ("no answer: Connection", "status 503: …"), with their counts.
    void noteUnanswered(const httplib::Result& r);
    std::string unansweredCauses() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, long> causes_;
};

class QuizTakers {
public:
    QuizTakers(QuizPlan plan, const std::vector<std::string>& tokens, std::int64_t quizId);

    void openAttempts(int port);
    // The timed part: every taker's saves on its period (spread over the period across takers).
    LoadResult saveAll(int port);
    // Resumption check, final submission and review check.
    void submitAndCheck(int port);
    const TakerCounts& counts() const { return counts_; }

    // The same save schedule posted to a handler that answers nothing (the baseline); requests
    // without an answer are counted in `failures`, not sent again.
    static LoadResult saveToEmptyHandler(const QuizPlan& plan, int takers, int port, const std::string& path,
                                         TakerCounts& failures);

private:
    struct Taker {
        std::string token, letters;  // letters: the last acknowledged save, one per question
        bool live = false;           // opened, and not refused since
    };
    // The answers of save `n` of taker `k`: the previous ones with question n % count changed.
    static void changeOne(std::string& letters, int k, int n);

    QuizPlan plan_;
    std::string quizField_;
    std::vector<Taker> takers_;
    TakerCounts counts_;
};

}  // namespace kampus::bench
