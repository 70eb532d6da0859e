/*
 * Reads a quiz's rows into StoredQuestion values and inserts new questions at the end. Both
 * directions rest on the position column: appendQuestion hands out the next one and questionsOf
 * sorts by it, so a new question takes the last index in the list. Inserting runs in the caller's
 * transaction and checks nothing itself.
 */
#include "api/quiz/QuizQuestions.h"

namespace kampus::api {

std::vector<StoredQuestion> questionsOf(Sql& sql, std::int64_t quizId) {
    const auto rows = sql.run(
        "SELECT id, soal, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5, correct, picture_path"
        " FROM quiz_questions WHERE quiz_id = ? ORDER BY position, id",
        {quizId});
    std::vector<StoredQuestion> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        StoredQuestion q;
        q.id = row.integer(0);
        q.content.soal = row.text(1);
        for (std::size_t i = 0; i < 5; ++i) q.content.options[i] = row.text(2 + i);
        // An empty column reads as 'a', since front() must not be called on an empty string.
        q.content.correct = row.text(7).empty() ? 'a' : row.text(7).front();
        q.content.picturePath = row.text(8);
        out.push_back(std::move(q));
    }
    return out;
}

std::int64_t appendQuestion(Sql& tx, std::int64_t quizId, const NewQuestion& question) {
    // COALESCE gives the first question position 1; after a highest position of 7 the next is 8,
    // and gaps are not refilled.
    const auto row = tx.runOne(
        "INSERT INTO quiz_questions (quiz_id, position, soal, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5,"
        " correct, picture_path) VALUES (?, (SELECT COALESCE(MAX(position), 0) + 1 FROM quiz_questions"
        " WHERE quiz_id = ?), ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {quizId, quizId, question.soal, question.options[0], question.options[1], question.options[2],
         question.options[3], question.options[4], std::string(1, question.correct), question.picturePath});
    return row->integer(0);
}

}  // namespace kampus::api
