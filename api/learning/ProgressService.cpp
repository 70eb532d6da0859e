/*
 * Turns stored openings and passed quizzes into completion figures. Each reading path decodes
 * module rows, finds out whether the material was opened and the quiz passed, and puts both facts
 * to moduleComplete; the resulting count is then measured against the subject's effective minimum.
 * The view of one student joins openings onto modules in SQL, while the class table loads modules
 * and openings in bulk and matches them in memory. The certificate lookup builds on the view of
 * one student. Figures are worked out from the rows on each call, and recordAttempt is the one
 * method that writes.
 */
#include "api/learning/ProgressService.h"

#include <algorithm>
#include <map>
#include <string>

#include "api/learning/ClassService.h"
#include "api/learning/SubjectService.h"

namespace kampus::api {

// A flag for a part the module lacks is ignored, so callers may pass false for it without blocking
// completion.
bool moduleComplete(const Module& module, bool materialOpened, bool quizPassed) {
    if (module.hasMaterial() && !materialOpened) return false;
    if (module.quizId && !quizPassed) return false;
    return true;
}

namespace {

// Gives false for a module without a quiz, which moduleComplete then disregards. The optional has
// to be tested first because it is dereferenced right after.
bool quizPassedIn(const std::set<std::int64_t>& passed, const Module& module) {
    return module.quizId && passed.contains(*module.quizId);
}

// The count is passed on uncapped, so it can exceed the minimum when a subject holds more modules
// than it asks for.
SubjectProgress progressFrom(const Subject& subject, std::int64_t completeModules) {
    const std::int64_t minimum = effectiveMinimum(subject.minimumModul);
    return {subject.id, subject.name, completeModules, minimum, progressPercent(completeModules, minimum)};
}

}  // namespace

// Covers the user's passes in all subjects with one query, so a caller can test many modules
// against the set without going back to the store.
std::set<std::int64_t> ProgressService::passedQuizzes(std::int64_t userId) {
    std::set<std::int64_t> passed;
    for (const auto& row : store_.run("SELECT DISTINCT quiz_id FROM quiz_attempts WHERE student_id = ? AND passed = 1",
                                      {userId})) {
        passed.insert(row.integer(0));
    }
    return passed;
}

// On a repeat, first_at and subject_id stay as first inserted and attempts goes up by one. last_at
// only moves forward: with 500 stored, an attempt stamped 480 leaves 500.
void ProgressService::recordAttempt(std::int64_t studentId, std::int64_t subjectId, std::int64_t moduleId) {
    const std::int64_t now = clock_.unixSeconds();
    // The key keeps one row per student and module even when two attempts arrive at once.
    store_.run(
        "INSERT INTO material_attempts (student_id, module_id, subject_id, first_at, last_at, attempts)"
        " VALUES (?, ?, ?, ?, ?, 1) ON CONFLICT (student_id, module_id) DO UPDATE SET"
        " last_at = CASE WHEN excluded.last_at > material_attempts.last_at THEN excluded.last_at"
        " ELSE material_attempts.last_at END,"
        " attempts = material_attempts.attempts + 1",
        {studentId, moduleId, subjectId, now, now});
}

std::vector<ModuleProgress> ProgressService::modulesFor(std::int64_t subjectId, std::int64_t userId) {
    // The student test belongs in the ON clause: there, a module the user never opened still comes
    // back, with null attempt columns. In the WHERE clause it would drop those modules from the
    // list.
    static const std::string sql = std::string("SELECT ") + kModuleColumns +
                                   ", a.first_at, a.last_at FROM modules m LEFT JOIN material_attempts a"
                                   " ON a.module_id = m.id AND a.student_id = ?"
                                   " WHERE m.subject_id = ? ORDER BY m.position, m.id";
    // The user id is bound first because the ON clause comes before the WHERE clause in the text.
    const auto rows = store_.run(sql, {userId, subjectId});
    const auto passed = passedQuizzes(userId);
    std::vector<ModuleProgress> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        ModuleProgress p;
        p.module = moduleOf(row);
        // kModuleColumns fills columns 0 to 6, so first_at is 7 and last_at is 8. A column added
        // to that list shifts both.
        const bool opened = !row.isNull(7);
        if (opened) {
            p.firstAttemptAt = row.integer(7);
            p.lastAttemptAt = row.integer(8);
        }
        p.complete = moduleComplete(p.module, opened, quizPassedIn(passed, p.module));
        out.push_back(std::move(p));
    }
    return out;
}

SubjectProgress ProgressService::subjectProgress(const Subject& subject, std::int64_t userId) {
    std::int64_t complete = 0;
    for (const auto& m : modulesFor(subject.id, userId)) complete += m.complete ? 1 : 0;
    return progressFrom(subject, complete);
}

std::vector<StudentProgress> ProgressService::classProgress(std::int64_t classId, Visibility visibility) {
    ClassService classes(store_, clock_);
    SubjectService subjects(store_, clock_);
    const auto students = classes.members(classId);
    const auto shown = subjects.subjectsOf(classId, visibility);

    // Four reads for the whole table, however many students and subjects: the students, the
    // subjects, their modules, and who opened which of them.
    std::map<std::int64_t, std::vector<Module>> modulesBySubject;
    // Loads the modules of unpublished subjects too; the loop over `shown` below decides which of
    // them count.
    static const std::string moduleSql = std::string("SELECT ") + kModuleColumns +
                                         " FROM modules m JOIN subjects s ON s.id = m.subject_id"
                                         " WHERE s.class_id = ? ORDER BY m.position, m.id";
    for (const auto& row : store_.run(moduleSql, {classId})) {
        Module m = moduleOf(row);
        modulesBySubject[m.subjectId].push_back(std::move(m));
    }
    std::set<std::pair<std::int64_t, std::int64_t>> opened;  // (student, module)
    for (const auto& row : store_.run("SELECT a.student_id, a.module_id FROM material_attempts a"
                                      " JOIN subjects s ON s.id = a.subject_id WHERE s.class_id = ?",
                                      {classId})) {
        opened.emplace(row.integer(0), row.integer(1));
    }

    std::vector<StudentProgress> out;
    out.reserve(students.size());
    for (const auto& student : students) {
        StudentProgress sp{student, {}};
        // Read before the subject loop, since one set serves all of the student's subjects.
        const auto passed = passedQuizzes(student.userId);
        for (const auto& subject : shown) {
            std::int64_t complete = 0;
            // For a subject without modules, operator[] adds an empty list, so its count stays 0
            // and it still gets an entry.
            for (const auto& m : modulesBySubject[subject.id]) {
                complete += moduleComplete(m, opened.contains({student.userId, m.id}), quizPassedIn(passed, m)) ? 1 : 0;
            }
            sp.subjects.push_back(progressFrom(subject, complete));
        }
        out.push_back(std::move(sp));
    }
    return out;
}

// Several accounts can share a full name, and one account can meet the subject name in several
// classes, so each row is a separate candidate and the loop keeps the earliest completion among
// them.
std::optional<Completion> ProgressService::completion(std::string_view fullName, std::string_view subjectName) {
    static const std::string sql = std::string("SELECT u.id, u.full_name, c.id, c.name, l.full_name, cm.joined_at, ") +
                                   kSubjectColumns +
                                   " FROM users u JOIN class_members cm ON cm.student_id = u.id"
                                   " JOIN classes c ON c.id = cm.class_id JOIN users l ON l.id = c.lecturer_id"
                                   " JOIN subjects s ON s.class_id = c.id"
                                   " WHERE u.full_name = ? AND s.name = ? AND s.published = 1 ORDER BY s.id, u.id";
    std::optional<Completion> earliest;
    for (const auto& row : store_.run(sql, {std::string(fullName), std::string(subjectName)})) {
        // Six columns (user, class, lecturer and joining time) come before kSubjectColumns, hence
        // the offset of 6.
        const Subject subject = subjectOf(row, 6);
        const std::int64_t userId = row.integer(0);
        const std::int64_t joinedAt = row.integer(5);
        // When each complete module was done: its first opening, or joining for a module with
        // nothing to open.
        std::vector<std::int64_t> doneAt;
        for (const auto& m : modulesFor(subject.id, userId)) {
            if (m.complete) doneAt.push_back(m.firstAttemptAt ? *m.firstAttemptAt : joinedAt);
        }
        // The index `minimum - 1` below relies on effectiveMinimum giving at least 1.
        const auto minimum = std::size_t(effectiveMinimum(subject.minimumModul));
        if (doneAt.size() < minimum) continue;
        std::sort(doneAt.begin(), doneAt.end());
        // The subject is done when the minimum-th module is, but not before joining this class.
        // With a minimum of 2 and modules done at 300, 100 and 200, the sorted second entry is
        // 200; a student who joined at 250 gets 250.
        const std::int64_t at = std::max(doneAt[minimum - 1], joinedAt);
        // On equal times the candidate already held stays. As rows come ordered by subject id and
        // then user id, ties go to the lowest ids and the answer does not vary between calls.
        if (earliest && earliest->completedAt <= at) continue;
        earliest = Completion{userId, row.text(1), subject.id, subject.name, row.integer(2), row.text(3), row.text(4), at};
    }
    return earliest;
}

}  // namespace kampus::api
