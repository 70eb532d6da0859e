/*
 * Fills a store for the benchmark by calling the services of a local ApiServer object, then
 * returns the login tokens and quiz ids the load needs. The lecturer, class and subject come first
 * because each id goes into the next record; the modules and quizzes follow in one loop. The
 * takers come last, created, enrolled and logged in by a few threads that draw their numbers from
 * one shared counter. Missing ids and reported problems become exceptions that name the failed
 * step.
 */
#include "bench/quizload/QuizSeed.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "api/accounts/AccountService.h"
#include "api/learning/LearningService.h"
#include "api/quiz/QuizService.h"

namespace kampus::bench {
namespace {

constexpr const char* kPassword = "bench-password";
constexpr int kSeedThreads = 4;

std::int64_t accountId(api::AccountService& accounts, const std::string& who, const std::string& role) {
    const std::string email = who + "@quizload.test";
    if (auto problem = accounts.createAccount({email, kPassword, who, "1", "Peserta " + who, role},
                                              api::NipNis::Required)) {
        throw std::runtime_error("seeding " + who + ": " + *problem);
    }
    return accounts.findByEmail(email)->id;
}

// The reference for `problem` matters: callers fill that string inside the same argument list, so
// a copy could be taken before the service has written its message.
std::int64_t checked(std::optional<std::int64_t> id, const std::string& what, const std::string& problem) {
    if (!id) throw std::runtime_error("seeding " + what + ": " + problem);
    return *id;
}

}  // namespace

std::string correctLetters(int questions) {
    std::string letters;
    // Multiplication and remainder run before the addition: q = 0, 1, 2, 3, 4 gives offsets 0, 3,
    // 1, 4, 2, so a, d, b, e, c, then the pattern repeats.
    for (int q = 0; q < questions; ++q) letters += char('a' + q * 3 % 5);
    return letters;
}

QuizSeed seedQuizLoad(api::ApiOptions options, int takers, int quizzes, int questions, int durationMinutes) {
    options.hashCost = api::HashCost::Minimal;
    options.port = 0;
    api::ApiServer server(options);
    auto& accounts = server.accounts();
    auto& learning = server.learning();
    std::string problem;

    const auto lecturer = accountId(accounts, "dosen", "Dosen");
    const auto kelas = checked(learning.classes().createClass("Kelas Beban Quis", lecturer, problem), "class", problem);
    const auto subject = checked(
        learning.subjects().addSubject({kelas, lecturer, "Ujian Serentak", "Beban", 0, "Senin 08.00", true}, problem),
        "subject", problem);

    QuizSeed seed;
    const std::string correct = correctLetters(questions);
    for (int k = 0; k < quizzes; ++k) {
        const auto module = checked(
            learning.subjects().addModule({subject, "Ujian " + std::to_string(k + 1), "Beban", "", ""}, problem),
            "module", problem);
        const auto quiz = checked(learning.subjects().createQuiz(module), "quiz", "the module has one");
        for (int q = 0; q < questions; ++q) {
            api::NewQuestion question{"Soal " + std::to_string(q + 1), {"A", "B", "C", "D", "E"},
                                      correct[std::size_t(q)], ""};
            checked(server.quizzes().addQuestion(quiz, question, problem), "question", problem);
        }
        if (!server.quizzes().setSettings(quiz, {70, durationMinutes}, problem)) {
            throw std::runtime_error("seeding the quiz settings: " + problem);
        }
        seed.quizIds.push_back(quiz);
    }

    // Accounts, enrolments and logins are one commit each: a few threads share the waits.
    seed.tokens.resize(std::size_t(takers));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    for (int t = 0; t < kSeedThreads; ++t) {
        workers.emplace_back([&] {
            try {
                // `next++` hands each index to one thread only. A thread leaves on an index past
                // the last taker, or once another thread has failed.
                for (int i; (i = next++) < takers && !failed;) {
                    const std::string who = "peserta" + std::to_string(i);
                    learning.classes().addMember(kelas, accountId(accounts, who, "Murid"));
                    auto login = accounts.login(who + "@quizload.test", kPassword, "127.0.0.1");
                    if (login.token.empty()) throw std::runtime_error("seeding " + who + ": " + login.message);
                    // The vector has its full size before the threads start, so each one writes a
                    // separate element without a lock and nothing reallocates.
                    seed.tokens[std::size_t(i)] = login.token;
                }
            } catch (...) {
                // Only the first thread to fail gets false from the exchange and stores its
                // exception; the joins below make reading `failure` afterwards free of races.
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        });
    }
    for (auto& w : workers) w.join();
    if (failure) std::rethrow_exception(failure);
    return seed;
}

}  // namespace kampus::bench
