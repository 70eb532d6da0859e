// Quizzes as kampus-api keeps them: their settings and questions, and the students' attempts. An
// attempt starts on the server clock with a random seed; saves and the final submission count until
// its deadline plus a grace; once that has passed the attempt is closed and scored with the answers
// it saved last, whenever it is next touched (or by the sweep at start-up). Scores and verdicts
// come from the stored correct letters, which no answer to a student ever carries.
//
// Who may do what: a student of the quiz's class (when its subject is published) takes it; the
// class's lecturer may open it as a preview, which stores nothing (no attempt, no save, no score).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/learning/ClassService.h"
#include "api/quiz/QuizQuestions.h"
#include "api/store/Store.h"
#include "protocol/Quiz.h"

namespace kampus::api {

struct QuizSettings {
    std::int64_t minimumScore = 70;     // 0-100
    std::int64_t durationMinutes = 30;  // at least 1
};

class QuizService {
public:
    QuizService(Store& store, const Clock& clock, std::chrono::seconds grace)
        : store_(store), clock_(clock), classes_(store, clock), grace_(grace.count()) {}

    // Appends a question to the quiz; nullopt (with `problem` set) for a quiz that does not exist,
    // an empty question or a correct letter outside a-e.
    std::optional<std::int64_t> addQuestion(std::int64_t quizId, const NewQuestion& question, std::string& problem);
    bool setSettings(std::int64_t quizId, const QuizSettings& settings, std::string& problem);
    std::int64_t questionCount(std::int64_t quizId);

    // Opens an attempt, or resumes the open one while its time lasts.
    protocol::ListSoalQuisResponse attempt(const User& user, std::string_view quizId);

    enum class Refusal {
        None,
        NotAllowed,  // no such quiz, or not one the user takes
        Malformed,   // the answer string is not one of the quiz
        Closed,      // no open attempt: never opened, submitted, or its time is over
    };
    struct Sent {
        protocol::SendJawabanResponse answer;
        Refusal refusal = Refusal::None;
    };
    enum class Send { Save, Final };
    // A save keeps the answers as the attempt's last; the final submission scores them and closes
    // the attempt. The answer is made after the store committed.
    Sent send(const User& user, std::string_view quizId, std::string_view answers, Send kind);

    // The user's finished attempts of the quiz, oldest first, with the questions.
    protocol::ReviewQuisListResponse review(const User& user, std::string_view quizId);

    // Closes and scores every open attempt whose time is over; returns how many.
    int closeExpired();
    // Closes and scores the quiz's attempts whose time is over, inside `tx`; true when an attempt is
    // still open afterwards. Answer strings hold one entry per question in server order, so adding
    // or removing a question waits until this is false. Holds the quiz until `tx` ends, so no
    // attempt opens meanwhile.
    bool settleAttempts(Sql& tx, std::int64_t quizId);

private:
    struct Quiz;
    enum class Role { None, Student, Lecturer };
    std::optional<Quiz> findQuiz(std::string_view quizId);
    Role roleIn(const User& user, const Quiz& quiz);
    protocol::ListSoalQuisResponse openAttempt(const User& user, const Quiz& quiz);

    Store& store_;
    const Clock& clock_;
    ClassService classes_;
    std::int64_t grace_;  // seconds
};

}  // namespace kampus::api
