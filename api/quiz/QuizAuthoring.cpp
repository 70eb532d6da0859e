/*
 * Lets a lecturer read a quiz, change its settings and questions, and delete it. Each operation
 * first resolves the id through ownQuiz or ownQuestion, which also settle whether the user teaches
 * the class, and only then reads or changes the quiz. Refusals come back as values with a status
 * and a text; from the changing methods an empty optional means success. Where a change can drop
 * pictures, their paths are collected inside the transaction and released only after it, so the
 * order of those steps matters.
 */
#include "api/quiz/QuizAuthoring.h"

#include "api/learning/LearningRecords.h"
#include "api/learning/Teaching.h"
#include "api/quiz/QuizPictures.h"
#include "api/quiz/QuizTeaching.h"
#include "protocol/Accounts.h"

namespace kampus::api {
namespace {

constexpr const char* kNotYourQuestion = "Soal quis ini bukan milik anda!";
constexpr const char* kQuestionGone = "Soal quis tidak ditemukan";
constexpr const char* kAttemptsOpen =
    "Soal tidak dapat ditambah atau dihapus selama quis ini sedang dikerjakan mahasiswa; coba lagi setelah waktunya"
    " habis";

// The question as it will be stored, or why not: a text, a correct letter a-e, and option markers
// that show only pictures the quiz already has (a marker cannot point at any other file).
std::optional<NewQuestion> questionOf(const QuestionForm& form, const std::set<std::string>& quizPictures,
                                      std::string& problem) {
    NewQuestion q;
    q.soal = std::string(form.soal);
    // Any length but one becomes '?', which lies outside a to e, so questionProblem refuses "" and
    // "ab" just as it refuses "f".
    q.correct = form.jawabanbenar.size() == 1 ? form.jawabanbenar.front() : '?';
    for (std::size_t i = 0; i < 5; ++i) {
        q.options[i] = std::string(form.jawaban[i]);
        const auto path = markedPicture(q.options[i]);
        if (path && !quizPictures.count(*path)) {
            problem = std::string("Opsi ") + char('a' + i) +
                      " menunjuk gambar yang tidak ada di quis ini; unggah gambarnya lewat tombol gambar opsi";
            return std::nullopt;
        }
    }
    if (auto why = questionProblem(q)) {
        problem = *why;
        return std::nullopt;
    }
    return q;
}

// Releases the pictures the quiz used `before` a change and no longer does (a marker replaced by
// text, a question deleted); other quizzes may still keep them.
void releaseDropped(BucketUploads& uploads, const std::set<std::string>& before, const std::set<std::string>& after) {
    // With `before` {p, q} and `after` {q, r} only p is released; a path that is new in `after`
    // needs nothing.
    for (const auto& path : before) {
        if (!after.count(path)) uploads.releaseIfUnused(path);
    }
}

}  // namespace

std::optional<std::int64_t> QuizAuthoring::ownQuiz(const User& user, std::string_view quizId, UploadRefusal& refusal) {
    return taughtQuiz(store_, classes_, user, quizId, refusal);
}

std::optional<QuizAuthoring::OwnQuestion> QuizAuthoring::ownQuestion(const User& user, std::string_view questionId,
                                                                     UploadRefusal& refusal) {
    const auto id = parseId(questionId);
    if (!id) {
        refusal = {400, kBadIdText};
        return std::nullopt;
    }
    // Walks from the question through quiz, module and subject to the class, since only the class
    // tells who teaches it.
    const auto row = store_.runOne(
        "SELECT qq.quiz_id, s.class_id FROM quiz_questions qq JOIN quizzes q ON q.id = qq.quiz_id"
        " JOIN modules m ON m.id = q.module_id JOIN subjects s ON s.id = m.subject_id WHERE qq.id = ?",
        {*id});
    // An unknown question and one of another lecturer get the same answer, so the refusal does not
    // tell whether the id exists.
    if (!row || !teaches(classes_, user, row->integer(1))) {
        refusal = {403, kNotYourQuestion};
        return std::nullopt;
    }
    return OwnQuestion{*id, row->integer(0)};
}

std::optional<protocol::DetailQuisResponse> QuizAuthoring::detail(const User& user, std::string_view quizId,
                                                                  UploadRefusal& refusal) {
    const auto quiz = ownQuiz(user, quizId, refusal);
    if (!quiz) return std::nullopt;
    protocol::DetailQuisResponse answer{protocol::kSuccess, "Detail quis", "", "", {}};
    // One transaction for settings and questions, so that both are read together.
    store_.transaction([&](Sql& tx) {
        const auto settings = tx.runOne("SELECT minimum_score, duration_minutes FROM quizzes WHERE id = ?", {*quiz});
        // Leaves skorminimum empty as the sign that the quiz is gone; a stored score is never
        // empty text, as even 0 becomes "0".
        if (!settings) return;
        answer.skorminimum = std::to_string(settings->integer(0));
        answer.duration = std::to_string(settings->integer(1));
        for (const auto& q : questionsOf(tx, *quiz)) {
            const auto& c = q.content;
            answer.questions.push_back({std::to_string(q.id), c.soal, c.options[0], c.options[1], c.options[2],
                                        c.options[3], c.options[4], std::string(1, c.correct), c.picturePath});
        }
    });
    if (answer.skorminimum.empty()) {
        refusal = {403, kNotYourQuiz};  // deleted meanwhile
        return std::nullopt;
    }
    return answer;
}

std::optional<UploadRefusal> QuizAuthoring::updateSettings(const User& user, std::string_view quizId,
                                                           std::string_view minimumScore,
                                                           std::string_view durationMinutes) {
    UploadRefusal refusal;
    const auto quiz = ownQuiz(user, quizId, refusal);
    if (!quiz) return refusal;
    // parseId only turns the text into a number here; judging the range is left to setSettings,
    // whose problem becomes the 400 text.
    const auto minimum = parseId(minimumScore);
    if (!minimum) return UploadRefusal{400, "Skor minimum harus berupa angka 0 sampai 100"};
    const auto duration = parseId(durationMinutes);
    if (!duration) return UploadRefusal{400, "Durasi quis harus berupa angka (menit), paling sedikit 1"};
    std::string problem;
    if (!quizzes_.setSettings(*quiz, {*minimum, *duration}, problem)) return UploadRefusal{400, problem};
    return std::nullopt;
}

std::optional<UploadRefusal> QuizAuthoring::addQuestion(const User& user, std::string_view quizId,
                                                        const QuestionForm& form) {
    UploadRefusal refusal;
    const auto quiz = ownQuiz(user, quizId, refusal);
    if (!quiz) return refusal;
    std::optional<UploadRefusal> refused;
    store_.transaction([&](Sql& tx) {
        std::string problem;
        // The allowed pictures are read in the transaction that also appends, not taken from an
        // earlier look at the quiz.
        const auto question = questionOf(form, picturesOfQuiz(tx, *quiz), problem);
        if (!question) {
            refused = UploadRefusal{400, problem};
        } else if (!tx.runOne("SELECT id FROM quizzes WHERE id = ?", {*quiz})) {
            // ownQuiz ran before this transaction, so the quiz may have been deleted in between.
            refused = UploadRefusal{403, kNotYourQuiz};
        } else if (quizzes_.settleAttempts(tx, *quiz)) {
            // Must be asked before appending: an open attempt's answers count the questions, and
            // one more would no longer match.
            refused = UploadRefusal{409, kAttemptsOpen};
        } else {
            appendQuestion(tx, *quiz, *question);
        }
    });
    return refused;
}

std::optional<UploadRefusal> QuizAuthoring::updateQuestion(const User& user, std::string_view questionId,
                                                           const QuestionForm& form) {
    UploadRefusal refusal;
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return refusal;
    std::optional<UploadRefusal> refused;
    std::set<std::string> before, after;
    // Open attempts do not block a rewrite, because the number and order of the questions stay the
    // same.
    store_.transaction([&](Sql& tx) {
        std::string problem;
        // Serves twice: as the pictures the new markers may name, and as the state that
        // releaseDropped compares with. It must therefore be read before the UPDATE.
        before = picturesOfQuiz(tx, own->quizId);
        const auto q = questionOf(form, before, problem);
        if (!q) {
            refused = UploadRefusal{400, problem};
            return;
        }
        // Columns not named here keep their values. RETURNING gives no row when the question was
        // deleted after ownQuestion found it, which is how `found` becomes false.
        const bool found = !tx.run(
                                  "UPDATE quiz_questions SET soal = ?, jawaban1 = ?, jawaban2 = ?, jawaban3 = ?,"
                                  " jawaban4 = ?, jawaban5 = ?, correct = ? WHERE id = ? RETURNING id",
                                  {q->soal, q->options[0], q->options[1], q->options[2], q->options[3], q->options[4],
                                   std::string(1, q->correct), own->id})
                                .empty();
        if (!found) refused = UploadRefusal{404, kQuestionGone};
        after = picturesOfQuiz(tx, own->quizId);
    });
    if (refused) return refused;
    // Outside the transaction, so a change that is rolled back has not already released its
    // pictures.
    releaseDropped(uploads_, before, after);
    return std::nullopt;
}

std::optional<UploadRefusal> QuizAuthoring::deleteQuestion(const User& user, std::string_view questionId) {
    UploadRefusal refusal;
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return refusal;
    std::optional<UploadRefusal> refused;
    std::set<std::string> before, after;
    store_.transaction([&](Sql& tx) {
        // Removing a question under an open attempt would break its answers: with two questions
        // left, parseAnswers refuses a string of three entries.
        if (quizzes_.settleAttempts(tx, own->quizId)) {
            refused = UploadRefusal{409, kAttemptsOpen};
            return;
        }
        // Has to precede the DELETE, or the deleted question's pictures would be missing from both
        // sets and never be released.
        before = picturesOfQuiz(tx, own->quizId);
        // The others keep their positions: the order by position stays as it was.
        if (tx.run("DELETE FROM quiz_questions WHERE id = ? RETURNING id", {own->id}).empty()) {
            refused = UploadRefusal{404, kQuestionGone};
        }
        after = picturesOfQuiz(tx, own->quizId);
    });
    if (refused) return refused;
    releaseDropped(uploads_, before, after);
    return std::nullopt;
}

// Unlike deleting one question, this does not ask settleAttempts, as the attempts are deleted
// along with the quiz.
std::optional<UploadRefusal> QuizAuthoring::deleteQuiz(const User& user, std::string_view quizId) {
    UploadRefusal refusal;
    const auto quiz = ownQuiz(user, quizId, refusal);
    if (!quiz) return refusal;
    std::set<std::string> pictures;
    bool found = false;
    store_.transaction([&](Sql& tx) {
        // Read first, because the DELETE also takes the questions that name these pictures.
        pictures = picturesOfQuiz(tx, *quiz);
        // Questions and attempts go with the quiz (ON DELETE CASCADE).
        found = !tx.run("DELETE FROM quizzes WHERE id = ? RETURNING id", {*quiz}).empty();
        // The module outlives its quiz, so its link is cleared in the same transaction and does
        // not point at a quiz that is gone.
        tx.run("UPDATE modules SET quiz_id = NULL WHERE quiz_id = ?", {*quiz});
    });
    if (!found) return UploadRefusal{403, kNotYourQuiz};
    // No second set is needed here: the quiz keeps nothing, so each of its pictures is offered for
    // release, and those used elsewhere stay.
    for (const auto& path : pictures) uploads_.releaseIfUnused(path);
    return std::nullopt;
}

}  // namespace kampus::api
