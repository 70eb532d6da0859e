/*
 * Clones a subject, its modules and their quizzes under new ids. The source is read and checked
 * first and written only afterwards, so a refusal returns before the first insert. Each quiz row
 * is made by insertQuiz and then filled by copyQuizContent, all through the same transaction.
 */
#include "api/learning/SubjectCopy.h"

#include "api/learning/LearningRecords.h"
#include "api/learning/SubjectService.h"
#include "api/quiz/QuizCopy.h"

namespace kampus::api {

std::optional<std::int64_t> copySubject(Store& store, const Clock& clock, std::int64_t subjectId,
                                        std::int64_t targetClassId, std::int64_t ownerId, std::string& problem) {
    static const std::string subjectSql = std::string("SELECT ") + kSubjectColumns + " FROM subjects s WHERE s.id = ?";
    static const std::string modulesSql = std::string("SELECT ") + kModuleColumns +
                                          " FROM modules m WHERE m.subject_id = ? ORDER BY m.position, m.id";
    const std::int64_t now = clock.unixSeconds();
    std::optional<std::int64_t> copyId;
    store.transaction([&](Sql& tx) {
        // Read inside the transaction, so the copy is of one state of the subject.
        const auto row = tx.runOne(subjectSql, {subjectId});
        if (!row) {
            problem = "Mapel tidak ditemukan";
            return;
        }
        const Subject source = subjectOf(*row);
        const auto moduleRows = tx.run(modulesSql, {subjectId});
        // The copy is inserted as published and never passes through SubjectService::publish, so
        // the minimum has to be checked here.
        if (auto below = belowMinimumProblem(source.minimumModul, std::int64_t(moduleRows.size()))) {
            problem = *below;
            return;
        }
        // In a class whose last position is 4 the copy gets 5; in an empty class COALESCE gives 0
        // and the copy gets 1.
        const auto copy = tx.runOne(
            "INSERT INTO subjects (class_id, owner_id, name, description, published, minimum_modul, jadwal,"
            " position, created_at) VALUES (?, ?, ?, ?, 1, ?, ?,"
            " (SELECT COALESCE(MAX(position), 0) + 1 FROM subjects WHERE class_id = ?), ?) RETURNING id",
            {targetClassId, ownerId, source.name, source.description, source.minimumModul, source.jadwal,
             targetClassId, now});
        const std::int64_t id = copy->integer(0);
        std::int64_t position = 0;
        for (const auto& moduleRow : moduleRows) {
            const Module m = moduleOf(moduleRow);
            // Positions are renumbered without gaps: originals at 2, 5 and 9 become 1, 2 and 3.
            // quiz_id is left out on purpose of the columns, since insertQuiz points the new
            // module at its own quiz, not the original's.
            const auto copied = tx.runOne(
                "INSERT INTO modules (subject_id, name, description, pdf_path, video_link, position, created_at)"
                " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                {id, m.name, m.description, m.pdfPath, m.videoLink, ++position, now});
            if (!m.quizId) continue;
            if (const auto quiz = insertQuiz(tx, copied->integer(0), now)) copyQuizContent(tx, *m.quizId, *quiz);
        }
        // Set last, so the early returns above leave the result empty.
        copyId = id;
    });
    return copyId;
}

}  // namespace kampus::api
