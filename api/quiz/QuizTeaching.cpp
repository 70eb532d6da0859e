/*
 * Decides whether a user may author a quiz by parsing the id, following quiz to module to subject
 * for the class, and asking whether the user teaches that class.
 */
#include "api/quiz/QuizTeaching.h"

#include "api/learning/LearningRecords.h"
#include "api/learning/Teaching.h"

namespace kampus::api {

std::optional<std::int64_t> taughtQuiz(Sql& sql, ClassService& classes, const User& user, std::string_view quizId,
                                       UploadRefusal& refusal) {
    const auto id = parseId(quizId);
    if (!id) {
        refusal = {400, kBadIdText};
        return std::nullopt;
    }
    const auto row = sql.runOne(
        "SELECT s.class_id FROM quizzes q JOIN modules m ON m.id = q.module_id JOIN subjects s ON s.id = m.subject_id"
        " WHERE q.id = ?",
        {*id});
    // The row is tested first because its class id is read right after.
    if (!row || !teaches(classes, user, row->integer(0))) {
        refusal = {403, kNotYourQuiz};
        return std::nullopt;
    }
    return id;
}

}  // namespace kampus::api
