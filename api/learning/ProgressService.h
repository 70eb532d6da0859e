// A student's way through the modules: material attempts (opening a module's PDF or video), which
// modules count as complete, the progress of a subject, of a whole class, and completions for
// certificates. The completion rule lives here once (moduleComplete) and every figure derives from it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "api/learning/LearningRecords.h"
#include "api/store/Store.h"

namespace kampus::api {

// A module is complete when every part it has is done: its material (PDF or video) opened at least
// once, and its quiz (when it has one) passed. A module with neither part has nothing left to do.
// `quizPassed` tells whether the user passed the module's quiz.
bool moduleComplete(const Module& module, bool materialOpened, bool quizPassed);

class ProgressService {
public:
    ProgressService(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // Records that the student opened the module's material. Repeats keep one row (the first time,
    // the latest time and a count), so progress never counts a module twice. The caller has checked
    // that the module belongs to the subject and the student to its class.
    void recordAttempt(std::int64_t studentId, std::int64_t subjectId, std::int64_t moduleId);

    // The subject's modules in order, each with whether this user completed it.
    std::vector<ModuleProgress> modulesFor(std::int64_t subjectId, std::int64_t userId);
    SubjectProgress subjectProgress(const Subject& subject, std::int64_t userId);
    // Every student of the class (in joining order) with their progress in each of its subjects.
    std::vector<StudentProgress> classProgress(std::int64_t classId, Visibility visibility);

    // Whether an account with exactly this full name completed a published subject of exactly this
    // name in a class it belongs to; the earliest such completion.
    std::optional<Completion> completion(std::string_view fullName, std::string_view subjectName);

private:
    // The quizzes the user passed in at least one attempt.
    std::set<std::int64_t> passedQuizzes(std::int64_t userId);

    Store& store_;
    const Clock& clock_;
};

}  // namespace kampus::api
