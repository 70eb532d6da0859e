/*
 * Opens, saves, marks and lists students' quiz attempts, and gives the lecturer a preview that
 * stores nothing. A request passes findQuiz and roleIn first, and the role decides its path.
 * Student work then runs in a transaction that starts with liveAttempt, so an attempt whose time
 * is over is closed before anything else relies on it. An attempt is open while its open_flag is
 * 1, and closeAttempt alone writes the score and clears the flag. Answers and correct letters are
 * matched by index, so both must follow the order of questionsOf.
 */
#include "api/quiz/QuizService.h"

#include <sodium.h>

#include <vector>

#include "api/auth/Sodium.h"
#include "api/learning/LearningRecords.h"
#include "api/learning/LearningService.h"
#include "api/learning/Teaching.h"
#include "api/quiz/AnswerSheet.h"

namespace kampus::api {

// The quiz row joined with the class and published flag of its subject. It is read before the
// student's transaction starts, so its settings are those of that earlier moment.
struct QuizService::Quiz {
    std::int64_t id = 0, classId = 0;
    bool published = false;
    QuizSettings settings;
};

namespace {

using protocol::kFailed;
using protocol::kSuccess;

constexpr const char* kNoQuiz = "Quis tidak ditemukan";
constexpr const char* kNotYourQuiz = "Anda tidak terdaftar di kelas quis ini";
constexpr const char* kNoQuestions = "Quis ini belum memiliki soal";
constexpr const char* kNotOpen = "Attempt quis ini sudah selesai atau waktunya telah habis";
constexpr const char* kBadAnswers = "Format jawaban tidak valid";
constexpr std::int64_t kMaxDurationMinutes = 24 * 60;

// Three questions with the correct letters b, a and e give "bae". The length is the question
// count, which closeAttempt relies on.
std::string correctLetters(const std::vector<StoredQuestion>& questions) {
    std::string letters;
    for (const auto& q : questions) letters += q.content.correct;
    return letters;
}

// The questions as students receive them: `jawabanbenar` stays empty.
std::vector<protocol::SoalJawabanQuis> soalRecords(const std::vector<StoredQuestion>& questions) {
    std::vector<protocol::SoalJawabanQuis> out;
    out.reserve(questions.size());
    for (const auto& q : questions) {
        const auto& c = q.content;
        // The empty string fills `jawabanbenar`. Lecturers get the same records in preview and
        // review.
        out.push_back({std::to_string(q.id), c.soal, c.options[0], c.options[1], c.options[2], c.options[3],
                       c.options[4], "", c.picturePath});
    }
    return out;
}

// A random 31-bit non-negative seed, so it fits the client's signed 32-bit integer.
std::int32_t drawSeed() {
    ensureSodium();
    // The bound is exclusive, so the result runs from 0 to 2147483647. libsodium has to be
    // initialised before it is asked for random numbers.
    return std::int32_t(randombytes_uniform(0x80000000u));
}

// Times are in Unix seconds, and deadlineAt excludes the grace. lastAnswers is empty until the
// first save.
struct OpenAttempt {
    std::int64_t id = 0, seed = 0, startedAt = 0, deadlineAt = 0;
    std::string lastAnswers;
};

// Closes an open attempt with these answers (padded or cut to the quiz's questions); false when it
// was no longer open (another request closed it first).
bool closeAttempt(Sql& tx, std::int64_t attemptId, std::string letters, const std::string& correct,
                  std::int64_t minimumScore, std::int64_t finishedAt, Marking& marking) {
    // With four questions, "ab" becomes "abzz". As 'z' lies outside a to e, a padded entry cannot
    // equal a correct letter.
    letters.resize(correct.size(), 'z');
    marking = mark(letters, correct);
    // The open_flag condition lets an attempt close only once: a second request matches no row,
    // RETURNING gives nothing and the stored score stays. `marking` is filled in either case, so
    // callers must look at the result before using it.
    return !tx.run("UPDATE quiz_attempts SET final_answers = ?, verdict = ?, score = ?, passed = ?, finished_at = ?,"
                   " open_flag = NULL WHERE id = ? AND open_flag = 1 RETURNING id",
                   {answerText(letters), marking.verdict, std::int64_t(marking.score),
                    std::int64_t(marking.score >= minimumScore ? 1 : 0), finishedAt, attemptId})
                .empty();
}

// An attempt whose time ran out is scored with the answers it saved last, as of its deadline.
void closeExpiredAttempt(Sql& tx, const OpenAttempt& a, std::int64_t quizId, std::int64_t minimumScore) {
    // The number of answers comes from the saved text at two characters each, so six characters
    // are read as three answers. Text that cannot be parsed counts as no answers, and closeAttempt
    // pads the rest.
    const auto saved = parseAnswers(a.lastAnswers, a.lastAnswers.size() / 2).value_or("");
    Marking marking;
    // The deadline becomes the finishing time, however late the expiry is noticed. The result can
    // be ignored: false means the attempt is already closed.
    closeAttempt(tx, a.id, saved, correctLetters(questionsOf(tx, quizId)), minimumScore, a.deadlineAt, marking);
}

// The student's open attempt while its time lasts; one whose time is over is closed on the way.
std::optional<OpenAttempt> liveAttempt(Sql& tx, std::int64_t quizId, std::int64_t minimumScore,
                                       std::int64_t studentId, std::int64_t now, std::int64_t grace) {
    const auto row = tx.runOne(
        "SELECT id, seed, started_at, deadline_at, last_answers FROM quiz_attempts"
        " WHERE quiz_id = ? AND student_id = ? AND open_flag = 1",
        {quizId, studentId});
    if (!row) return std::nullopt;
    OpenAttempt a{row->integer(0), row->integer(1), row->integer(2), row->integer(3), row->text(4)};
    // The grace is added only in this test. With a deadline of 1000 and a grace of 30, the attempt
    // is live at 1030 and closed at 1031.
    if (now <= a.deadlineAt + grace) return a;
    // This writes in the caller's transaction, so the caller has to let it commit even when it
    // goes on to refuse the request.
    closeExpiredAttempt(tx, a, quizId, minimumScore);
    return std::nullopt;
}

// Holds the quiz row until `tx` ends. A new attempt and a change to the quiz's questions both take
// it before they read the questions, so one of them comes wholly after the other: no attempt is
// opened on a question list that is changing under it.
void holdQuiz(Sql& tx, std::int64_t quizId) {
    // Setting the column to itself changes no value, but the update takes the row's write lock,
    // which a plain SELECT would not.
    tx.run("UPDATE quizzes SET minimum_score = minimum_score WHERE id = ?", {quizId});
}

}  // namespace

std::optional<QuizService::Quiz> QuizService::findQuiz(std::string_view quizId) {
    // Malformed and unknown ids both end as nullopt; callers run parseId again to pick the right
    // message.
    const auto id = parseId(quizId);
    if (!id) return std::nullopt;
    const auto row = store_.runOne(
        "SELECT q.id, s.class_id, s.published, q.minimum_score, q.duration_minutes FROM quizzes q"
        " JOIN modules m ON m.id = q.module_id JOIN subjects s ON s.id = m.subject_id WHERE q.id = ?",
        {*id});
    if (!row) return std::nullopt;
    return Quiz{row->integer(0), row->integer(1), row->integer(2) != 0, {row->integer(3), row->integer(4)}};
}

QuizService::Role QuizService::roleIn(const User& user, const Quiz& quiz) {
    // Teaching is tested before the published flag, so lecturers can open a quiz that students
    // cannot see yet.
    if (teaches(classes_, user, quiz.classId)) return Role::Lecturer;
    // Only students are ever members; a subject that is not published is not theirs to see yet.
    if (quiz.published && classes_.isMember(quiz.classId, user.id)) return Role::Student;
    return Role::None;
}

std::optional<std::int64_t> QuizService::addQuestion(std::int64_t quizId, const NewQuestion& question,
                                                     std::string& problem) {
    // Checked before the transaction, so a bad question costs no store access.
    if (auto why = questionProblem(question)) {
        problem = *why;
        return std::nullopt;
    }
    std::optional<std::int64_t> id;
    store_.transaction([&](Sql& tx) {
        // Looked up in the inserting transaction, so an unknown id ends with a message and no
        // insert is tried. `id` then stays empty, which tells the caller to read `problem`.
        if (!tx.runOne("SELECT id FROM quizzes WHERE id = ?", {quizId})) {
            problem = kNoQuiz;
            return;
        }
        id = appendQuestion(tx, quizId, question);
    });
    return id;
}

bool QuizService::setSettings(std::int64_t quizId, const QuizSettings& settings, std::string& problem) {
    if (settings.minimumScore < 0 || settings.minimumScore > 100) {
        problem = "Skor minimum harus 0 sampai 100";
        return false;
    }
    // The upper limit is 24 * 60 = 1440 minutes. A duration of 0 is refused, since the attempt's
    // deadline would equal its start.
    if (settings.durationMinutes < 1 || settings.durationMinutes > kMaxDurationMinutes) {
        problem = "Durasi harus 1 sampai " + std::to_string(kMaxDurationMinutes) + " menit";
        return false;
    }
    // RETURNING gives a row whenever the quiz exists, even if the values stay the same. Open
    // attempts keep the deadline stored with them, but a new minimum score counts when they are
    // closed.
    const bool found = !store_.run("UPDATE quizzes SET minimum_score = ?, duration_minutes = ? WHERE id = ? RETURNING id",
                                   {settings.minimumScore, settings.durationMinutes, quizId})
                            .empty();
    if (!found) problem = kNoQuiz;
    return found;
}

std::int64_t QuizService::questionCount(std::int64_t quizId) {
    // COUNT yields one row even when nothing matches, so the result can be dereferenced and an
    // unknown quiz gives 0.
    return store_.runOne("SELECT COUNT(*) FROM quiz_questions WHERE quiz_id = ?", {quizId})->integer(0);
}

protocol::ListSoalQuisResponse QuizService::attempt(const User& user, std::string_view quizId) {
    protocol::ListSoalQuisResponse answer;
    answer.result = kFailed;
    const auto quiz = findQuiz(quizId);
    if (!quiz) {
        answer.message = parseId(quizId) ? kNoQuiz : kBadIdText;
        return answer;
    }
    const Role role = roleIn(user, *quiz);
    if (role == Role::None) {
        answer.message = kNotYourQuiz;
        return answer;
    }
    if (role == Role::Student) return openAttempt(user, *quiz);

    // The lecturer's preview: a fresh order and the full time, nothing stored.
    const auto questions = questionsOf(store_, quiz->id);
    if (questions.empty()) {
        answer.message = kNoQuestions;
        return answer;
    }
    // One time serves as both the start and the current time, so none of the preview's duration
    // appears used.
    const auto now = dateTimeText(clock_.unixSeconds());
    return {kSuccess, "Pratinjau quis", now, now, std::int32_t(quiz->settings.durationMinutes), drawSeed(), "",
            soalRecords(questions)};
}

protocol::ListSoalQuisResponse QuizService::openAttempt(const User& user, const Quiz& quiz) {
    protocol::ListSoalQuisResponse answer;
    // On PostgreSQL two first openings at once both find no open attempt; the schema lets one insert
    // win, and the other, run again, resumes what the first made.
    for (int tries = 0;; ++tries) {
        try {
            store_.transaction([&](Sql& tx) {
                // Read inside the transaction, so a second try works with a fresh time.
                const std::int64_t now = clock_.unixSeconds();
                auto open = liveAttempt(tx, quiz.id, quiz.settings.minimumScore, user.id, now, grace_);
                // Taken before the questions are read, as holdQuiz requires. Resuming an attempt
                // needs no hold, because it starts nothing new.
                if (!open) holdQuiz(tx, quiz.id);
                const auto questions = questionsOf(tx, quiz.id);
                // Starts as a refusal, which also clears what a failed try left behind. Returning
                // early still commits, so an expired attempt closed by liveAttempt stays closed.
                answer = {kFailed, kNoQuestions, "", "", 0, 0, "", {}};
                if (!open && questions.empty()) return;
                if (!open) {
                    const std::int64_t seed = drawSeed();
                    // Minutes become seconds: opened at 1000 with 30 minutes, the attempt ends at
                    // 2800. The deadline is stored, so later changes to the settings do not move
                    // it.
                    const std::int64_t deadline = now + quiz.settings.durationMinutes * 60;
                    const auto row = tx.runOne(
                        "INSERT INTO quiz_attempts (quiz_id, student_id, seed, started_at, deadline_at)"
                        " VALUES (?, ?, ?, ?, ?) RETURNING id",
                        {quiz.id, user.id, seed, now, deadline});
                    open = OpenAttempt{row->integer(0), seed, now, deadline, ""};
                }
                // The duration is the one the attempt was opened with, so the client's countdown
                // meets the deadline the server holds it to.
                answer = {kSuccess,
                          "Attempt quis dibuka",
                          dateTimeText(open->startedAt),
                          dateTimeText(now),
                          std::int32_t((open->deadlineAt - open->startedAt) / 60),
                          std::int32_t(open->seed),
                          open->lastAnswers,
                          soalRecords(questions)};
            });
            return answer;
        } catch (const StoreError& e) {
            // Only a uniqueness clash on the first try is repeated. A second clash, or another
            // kind of error, goes to the caller, so the loop cannot run forever.
            if (e.kind() != StoreError::Kind::Unique || tries > 0) throw;
        }
    }
}

QuizService::Sent QuizService::send(const User& user, std::string_view quizId, std::string_view answers, Send kind) {
    Sent sent;
    sent.answer.result = kFailed;
    const auto quiz = findQuiz(quizId);
    const Role role = quiz ? roleIn(user, *quiz) : Role::None;
    // A missing quiz also gives Role::None, so past this block `quiz` is known to hold a value.
    if (role == Role::None) {
        sent.answer.message = !parseId(quizId) ? kBadIdText : quiz ? kNotYourQuiz : kNoQuiz;
        sent.refusal = Refusal::NotAllowed;
        return sent;
    }
    sent.answer.minimum_score = std::int32_t(quiz->settings.minimumScore);
    // Both helpers return nothing, so `return refuse(...)` inside the transaction below is an
    // ordinary return and not a rollback.
    auto refuse = [&](Refusal why, const char* message) {
        sent.refusal = why;
        sent.answer.message = message;
    };
    // A null marking stands for a mere save, which reports no score.
    auto accept = [&](const Marking* marking) {
        sent.answer.result = kSuccess;
        sent.answer.message = marking ? "Jawaban quis telah dikirim" : "Jawaban tersimpan";
        if (marking) {
            sent.answer.score = marking->score;
            sent.answer.is_complete = marking->score >= quiz->settings.minimumScore;
        }
    };

    if (role == Role::Lecturer) {
        // A preview is marked like an attempt, so the lecturer sees the score, and nothing is kept.
        const auto questions = questionsOf(store_, quiz->id);
        const auto letters = parseAnswers(answers, questions.size());
        if (!letters) {
            refuse(Refusal::Malformed, kBadAnswers);
            return sent;
        }
        const Marking marking = mark(*letters, correctLetters(questions));
        // Saving in a preview still parses the answers, so malformed ones are refused as they are
        // for students, but no score is shown.
        accept(kind == Send::Final ? &marking : nullptr);
        return sent;
    }

    store_.transaction([&](Sql& tx) {
        const std::int64_t now = clock_.unixSeconds();
        // Not thrown: closing an attempt whose time is over must commit even when the send is refused.
        const auto open = liveAttempt(tx, quiz->id, quiz->settings.minimumScore, user.id, now, grace_);
        if (!open) return refuse(Refusal::Closed, kNotOpen);
        const auto questions = questionsOf(tx, quiz->id);
        const auto letters = parseAnswers(answers, questions.size());
        if (!letters) return refuse(Refusal::Malformed, kBadAnswers);
        if (kind == Send::Save) {
            // The flag is tested again in the update itself: if another request closed the attempt
            // after liveAttempt read it, no row matches and the finished answers stay untouched.
            const bool saved = !tx.run("UPDATE quiz_attempts SET last_answers = ? WHERE id = ? AND open_flag = 1"
                                       " RETURNING id",
                                       {answerText(*letters), open->id})
                                    .empty();
            if (!saved) return refuse(Refusal::Closed, kNotOpen);
            return accept(nullptr);
        }
        Marking marking;
        // The finishing time is the present one, which may lie past the deadline by up to the
        // grace.
        if (!closeAttempt(tx, open->id, *letters, correctLetters(questions), quiz->settings.minimumScore, now, marking)) {
            return refuse(Refusal::Closed, kNotOpen);
        }
        accept(&marking);
    });
    return sent;
}

protocol::ReviewQuisListResponse QuizService::review(const User& user, std::string_view quizId) {
    protocol::ReviewQuisListResponse answer;
    answer.result = kFailed;
    const auto quiz = findQuiz(quizId);
    const Role role = quiz ? roleIn(user, *quiz) : Role::None;
    if (role == Role::None) {
        answer.message = !parseId(quizId) ? kBadIdText : quiz ? kNotYourQuiz : kNoQuiz;
        return answer;
    }
    answer.result = kSuccess;
    answer.message = "Review quis";
    // Lecturers get the questions without any attempts, so info_attempt stays empty.
    if (role == Role::Lecturer) {
        answer.questions = soalRecords(questionsOf(store_, quiz->id));
        return answer;
    }
    store_.transaction([&](Sql& tx) {
        // An attempt whose time ran out belongs in the list, scored.
        liveAttempt(tx, quiz->id, quiz->settings.minimumScore, user.id, clock_.unixSeconds(), grace_);
        answer.questions = soalRecords(questionsOf(tx, quiz->id));
        const auto rows = tx.run(
            "SELECT id, score, passed, finished_at, final_answers, verdict, seed FROM quiz_attempts"
            " WHERE quiz_id = ? AND student_id = ? AND open_flag IS NULL ORDER BY finished_at, id",
            {quiz->id, user.id});
        for (const auto& row : rows) {
            answer.info_attempt.push_back({std::to_string(row.integer(0)), std::int32_t(row.integer(1)),
                                           row.integer(2) != 0, dateTimeText(row.integer(3)), row.text(4), row.text(5),
                                           std::int32_t(row.integer(6))});
        }
    });
    return answer;
}

// Closes the quiz's expired attempts and answers whether one is still running. The caller should
// change the questions in this same transaction, because the hold ends with it.
bool QuizService::settleAttempts(Sql& tx, std::int64_t quizId) {
    // Comes before the attempts are read: openAttempt takes the same hold before inserting, so no
    // new attempt can slip in between this check and the caller's change.
    holdQuiz(tx, quizId);
    const auto rows = tx.run(
        "SELECT a.id, a.seed, a.started_at, a.deadline_at, a.last_answers, q.minimum_score"
        " FROM quiz_attempts a JOIN quizzes q ON q.id = a.quiz_id WHERE a.quiz_id = ? AND a.open_flag = 1",
        {quizId});
    const std::int64_t now = clock_.unixSeconds();
    bool open = false;
    for (const auto& row : rows) {
        const OpenAttempt a{row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.text(4)};
        if (now <= a.deadlineAt + grace_) {
            // The loop goes on after finding a live attempt, so the expired ones behind it are
            // closed as well.
            open = true;
        } else {
            // Scoring has to happen while the old question list still stands, since saved answers
            // match questions by index alone.
            closeExpiredAttempt(tx, a, quizId, row.integer(5));
        }
    }
    return open;
}

int QuizService::closeExpired() {
    int closed = 0;
    store_.transaction([&](Sql& tx) {
        // The condition is the exact opposite of the one in liveAttempt, so both agree on the last
        // second: at deadline plus grace an attempt is still open.
        const auto rows = tx.run(
            "SELECT a.id, a.seed, a.started_at, a.deadline_at, a.last_answers, a.quiz_id, q.minimum_score"
            " FROM quiz_attempts a JOIN quizzes q ON q.id = a.quiz_id"
            " WHERE a.open_flag = 1 AND a.deadline_at + ? < ?",
            {grace_, clock_.unixSeconds()});
        for (const auto& row : rows) {
            // Each row brings its own quiz and minimum score, as one run covers all quizzes. They
            // share a transaction, so an error undoes every closing of the run.
            closeExpiredAttempt(tx, {row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.text(4)},
                                row.integer(5), row.integer(6));
            ++closed;
        }
    });
    return closed;
}

}  // namespace kampus::api
