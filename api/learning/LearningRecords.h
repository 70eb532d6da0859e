// The learning data as the services hand it out: classes with their lecturer and students, subjects
// ("materi") and their modules, and a student's progress through them. Plain values; the answer
// records of the endpoints are built from these in LearningService.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kampus::api {

// A stored minimum of 0 means the lecturer gave none; this many modules count then.
inline constexpr std::int64_t kDefaultMinimumModules = 3;

std::int64_t effectiveMinimum(std::int64_t storedMinimum);
// Why a subject with this many modules may not be published or copied yet (its effective minimum
// is not reached), as the lecturer reads it; nullopt when it may.
std::optional<std::string> belowMinimumProblem(std::int64_t storedMinimum, std::int64_t moduleCount);
// Complete modules times 100 over the minimum, truncated and not capped (4 of 3 is 133); 0 for a
// minimum of 0. The same arithmetic as the class screen's progress bar.
std::int32_t progressPercent(std::int64_t completeModules, std::int64_t minimumModules);

// An id as the client sends it: decimal digits only, within 32 bits (the client keeps ids in
// 32-bit integers). nullopt for anything else.
std::optional<std::int64_t> parseId(std::string_view text);

struct ClassInfo {
    std::int64_t id = 0;
    std::string name;
    std::int64_t lecturerId = 0;
    std::string lecturerName;  // the lecturer's full name
};

struct ClassMember {
    std::int64_t userId = 0;
    std::string username, fullName;
};

// Which subjects of a class a list holds: students see only the published ones.
enum class Visibility { PublishedOnly, All };

struct Subject {
    std::int64_t id = 0, classId = 0, ownerId = 0;
    std::string name, description;
    bool published = false;
    std::int64_t minimumModul = 0;  // as stored: 0 when none was given (see effectiveMinimum)
    std::string jadwal;             // schedule text, shown as written
};

struct Module {
    std::int64_t id = 0, subjectId = 0;
    std::string name, description;
    std::string pdfPath;    // relative to the bucket base ("materi/x.pdf"); empty: no PDF
    std::string videoLink;  // an address opened in the browser; empty: no video
    std::optional<std::int64_t> quizId;

    bool hasMaterial() const { return !pdfPath.empty() || !videoLink.empty(); }
};

struct ModuleProgress {
    Module module;
    bool complete = false;
    // Unix seconds of the first and the latest opening of its material; empty when never opened.
    std::optional<std::int64_t> firstAttemptAt, lastAttemptAt;
};

struct SubjectProgress {
    std::int64_t subjectId = 0;
    std::string subjectName;
    std::int64_t completeModules = 0;
    std::int64_t minimumModules = 0;  // the effective minimum
    std::int32_t percent = 0;

    bool complete() const { return completeModules >= minimumModules; }
};

struct StudentProgress {
    ClassMember student;
    std::vector<SubjectProgress> subjects;  // in the class's subject order
};

// Who completed which subject, for a certificate.
struct Completion {
    std::int64_t userId = 0;
    std::string fullName;
    std::int64_t subjectId = 0;
    std::string subjectName;
    std::int64_t classId = 0;
    std::string className, lecturerName;
    std::int64_t completedAt = 0;  // Unix seconds at which the minimum was reached
};

}  // namespace kampus::api
