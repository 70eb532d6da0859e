// A class taking one timed quiz at once against a real kampus-api process, on SQLite and on
// PostgreSQL: every taker opens an attempt, saves every 5 s of quiz time (compressed: 5 s become
// 50 ms unless --save-every-ms says otherwise) for 10 minutes of quiz time, then submits. Prints
// the saves' latency and rate beside the same save schedule posted to an empty cpp-httplib
// handler (the baseline, same run), and how many acknowledged answers the server lost: once with
// the server running throughout, once with it killed (SIGKILL) and restarted during the saves.
// Exits with 1 when a taker was refused or an acknowledged answer is missing.
//   bench_quizload [--quick] [--takers N] [--quiz-minutes M] [--save-every-ms MS] [--restarts R]
//                  [--duration-minutes D] [--backend sqlite|postgresql|both]
#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/quizload/ApiChild.h"
#include "bench/quizload/QuizSeed.h"
#include "bench/quizload/QuizTakers.h"
#include "bench/support/TempFolder.h"
#include "platform/log/Log.h"

namespace {

using namespace kampus::bench;

constexpr int kQuestions = 20;

struct Settings {
    int takers = 2000;
    int quizMinutes = 10;
    int saveEveryMs = 50;
    int restarts = 20;
    // The quiz's own duration: the whole compressed run, outages included, stays inside it (a run
    // that outlasts it shows as refused takers).
    int durationMinutes = 30;
    std::string backend = "both";

    QuizPlan plan() const {
        QuizPlan p;
        p.saves = quizMinutes * 60 / 5;
        p.savePeriod = std::chrono::milliseconds(saveEveryMs);
        p.correct = correctLetters(kQuestions);
        return p;
    }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// lost_saves: takers whose resumed attempt did not give back their last acknowledged save;
// lost_finals: takers whose review did not show their final answers with their score;
// final_unanswered: final submissions that committed while their answer died with the server.
void printHeader() {
    std::printf("%-10s %-9s %8s %8s %8s %8s %8s %10s %7s %10s %11s %16s %9s\n", "store", "run", "saves/s",
                "vs_empty", "p50_ms", "p95_ms", "p99_ms", "sent_again", "refused", "lost_saves", "lost_finals",
                "final_unanswered", "outage_ms");
}

void printRow(const char* store, const char* run, const LoadResult& saves, double baselineRate,
              const TakerCounts& c, double outageMs) {
    std::printf("%-10s %-9s %8.0f %8.3f %8.2f %8.2f %8.2f %10ld %7ld %10ld %11ld %16ld %9.0f\n", store, run,
                saves.perSecond(), ratio(saves.perSecond(), baselineRate), saves.percentileMs(50),
                saves.percentileMs(95), saves.percentileMs(99), c.retries.load(), c.refused.load(),
                c.missingSaves.load(), c.missingFinals.load(), c.finalsUnanswered.load(), outageMs);
    if (c.retries.load()) std::printf("sent again:\n%s", c.unansweredCauses().c_str());
    std::fflush(stdout);
}

LoadResult emptyBaseline(const Settings& s) {
    httplib::Server server;
    // cpp-httplib holds a thread per keep-alive connection.
    const int threads = s.takers + 4;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);
    server.Post("/empty", [](const httplib::Request&, httplib::Response&) {});
    // cpp-httplib listens with a backlog of 5, which drops a class's connections arriving at once
    // (kampus-api takes the system's): the socket listens again with the system's.
    int listening = -1;
    server.set_socket_options([&listening](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ::listen(listening, SOMAXCONN);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    TakerCounts failures;
    auto result = QuizTakers::saveToEmptyHandler(s.plan(), s.takers, port, "/empty", failures);
    server.stop();
    serving.join();
    if (failures.retries.load()) std::printf("baseline failures:\n%s", failures.unansweredCauses().c_str());
    return result;
}

// Kills and restarts the server `restarts` times, evenly over the run's saves.
double crashDuring(ApiChild& api, const TakerCounts& counts, long plannedSaves, int restarts,
                   const std::atomic<bool>& done) {
    double outageMs = 0;
    int made = 0;
    while (!done && made < restarts) {
        if (counts.acknowledgedSaves.load() >= plannedSaves * (made + 1) / (restarts + 1)) {
            outageMs += api.crashAndRestart();
            ++made;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (made < restarts) std::printf("only %d of %d restarts happened before the saves ended\n", made, restarts);
    return made ? outageMs / made : 0.0;
}

// True when every taker ran to its end and the server kept every acknowledged answer.
bool runStore(const char* store, const Settings& s, double baselineRate, const std::string& databaseUrl) {
    const std::string dir = makeTempFolder("kampus-quizload");
    kampus::api::ApiOptions where;
    where.dataDir = dir;
    where.databaseUrl = databaseUrl;
    const auto seed = seedQuizLoad(where, s.takers, 2, kQuestions, s.durationMinutes);
    std::vector<std::string> storeArgs{"--data", dir};
    if (!databaseUrl.empty()) storeArgs.insert(storeArgs.end(), {"--db", databaseUrl});
    // Every taker keeps one connection from 127.0.0.1.
    ApiChild api(storeArgs, {"--max-connections-per-address", std::to_string(s.takers + 64)});
    const QuizPlan plan = s.plan();
    bool sound = true;
    for (int run = 0; run < 2; ++run) {
        const bool crashing = run == 1;
        QuizTakers takers(plan, seed.tokens, seed.quizIds[std::size_t(run)]);
        takers.openAttempts(api.port());
        std::atomic<bool> done{false};
        double outageMs = 0;
        std::thread crasher;
        if (crashing) {
            crasher = std::thread([&] {
                outageMs = crashDuring(api, takers.counts(), long(plan.saves) * s.takers, s.restarts, done);
            });
        }
        const auto saves = takers.saveAll(api.port());
        done = true;
        if (crasher.joinable()) crasher.join();
        takers.submitAndCheck(api.port());
        api.drainOutput(1);
        const std::string label = crashing ? std::to_string(s.restarts) + "_kills" : "steady";
        printRow(store, label.c_str(), saves, baselineRate, takers.counts(), outageMs);
        const auto& c = takers.counts();
        sound = sound && c.refused == 0 && c.missingSaves == 0 && c.missingFinals == 0;
    }
    std::filesystem::remove_all(dir);
    return sound;
}

Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--quick") {
            s.takers = 50;
            s.quizMinutes = 1;
            s.restarts = 3;
        } else if (hasValue && flag == "--takers") {
            s.takers = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--quiz-minutes") {
            s.quizMinutes = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--save-every-ms") {
            s.saveEveryMs = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--restarts") {
            s.restarts = std::max(0, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--duration-minutes") {
            s.durationMinutes = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--backend") {
            s.backend = argv[++i];
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            std::exit(2);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings s = parse(argc, argv);
    kampus::Log::setQuiet(true);
    const auto plan = s.plan();
    std::printf("takers=%d questions=%d saves_each=%d save_every_ms=%d (5 s of quiz time) offered_saves_per_s=%.0f "
                "quiz_duration_min=%d\n",
                s.takers, kQuestions, plan.saves, s.saveEveryMs, s.takers * 1000.0 / s.saveEveryMs, s.durationMinutes);
    const auto baseline = emptyBaseline(s);
    std::printf("baseline: empty handler saves/s=%.0f p50_ms=%.2f p95_ms=%.2f p99_ms=%.2f failed=%ld\n",
                baseline.perSecond(), baseline.percentileMs(50), baseline.percentileMs(95),
                baseline.percentileMs(99), baseline.failed);
    std::fflush(stdout);
    printHeader();
    bool sound = true;
    try {
        if (s.backend == "sqlite" || s.backend == "both") sound = runStore("sqlite", s, baseline.perSecond(), "");
        if (s.backend == "postgresql" || s.backend == "both") {
            PgCluster cluster;
            sound = runStore("postgresql", s, baseline.perSecond(), cluster.url()) && sound;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_quizload: %s\n", e.what());
        return 1;
    }
    // Lost or refused answers are a fault, not a figure.
    return sound ? 0 : 1;
}
