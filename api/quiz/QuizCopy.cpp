#include "api/quiz/QuizCopy.h"

namespace kampus::api {

void copyQuizContent(Sql& tx, std::int64_t from, std::int64_t to) {
    tx.run("UPDATE quizzes SET minimum_score = (SELECT minimum_score FROM quizzes WHERE id = ?),"
           " duration_minutes = (SELECT duration_minutes FROM quizzes WHERE id = ?) WHERE id = ?",
           {from, from, to});
    // The cast gives PostgreSQL the parameter's type, which a select list cannot tell it.
    tx.run("INSERT INTO quiz_questions (quiz_id, position, soal, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5,"
           " correct, picture_path) SELECT CAST(? AS BIGINT), position, soal, jawaban1, jawaban2, jawaban3, jawaban4,"
           " jawaban5, correct, picture_path FROM quiz_questions WHERE quiz_id = ? ORDER BY position, id",
           {to, from});
}

}  // namespace kampus::api
