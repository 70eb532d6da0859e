// Subjects ("materi") of a class and the modules of a subject in the store, in the order lecturers
// gave them. Reads answer what exists and writes change what they name; the access rules live with
// the callers. Deleting removes rows (their modules, quizzes and attempts go with them), never files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "api/learning/LearningRecords.h"
#include "api/store/Store.h"

namespace kampus::api {

struct NewSubject {
    std::int64_t classId = 0;
    std::int64_t ownerId = 0;  // the lecturer who made it
    std::string name, description;
    std::int64_t minimumModul = 0;
    std::string jadwal;
    bool published = false;
};

struct NewModule {
    std::int64_t subjectId = 0;
    std::string name, description, pdfPath, videoLink;
};

class SubjectService {
public:
    SubjectService(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // Appended after the class's last subject; nullopt (with `problem` set) for a blank name, a
    // negative minimum or a class that does not exist.
    std::optional<std::int64_t> addSubject(const NewSubject& subject, std::string& problem);
    // Appended after the subject's last module; nullopt (with `problem`) for a blank name, a PDF
    // path that is not a plain relative path in the bucket, a video link that is not an http(s)
    // address, or a subject that does not exist.
    std::optional<std::int64_t> addModule(const NewModule& module, std::string& problem);

    // Name and description; false (with `problem`) for a name that addSubject would refuse. The
    // minimum stays as it was given at creation.
    bool updateSubject(std::int64_t subjectId, std::string_view name, std::string_view description,
                       std::string& problem);
    // Publishes the subject once it has its effective minimum of modules; false (with `problem`)
    // below it. Counted and written in one transaction, so a module deleted meanwhile is counted out.
    bool publish(std::int64_t subjectId, std::string& problem);
    void deleteSubject(std::int64_t subjectId);

    bool updateModule(std::int64_t moduleId, std::string_view name, std::string_view description,
                      std::string& problem);
    // An empty link removes the video; otherwise it must be an http(s) address (see addModule).
    bool setVideoLink(std::int64_t moduleId, std::string_view link, std::string& problem);
    // A new, empty quiz for the module, pointed at by the module; nullopt when it already has one.
    std::optional<std::int64_t> createQuiz(std::int64_t moduleId);
    void deleteModule(std::int64_t moduleId);

    std::vector<Subject> subjectsOf(std::int64_t classId, Visibility visibility);
    std::optional<Subject> find(std::int64_t subjectId);
    std::vector<Module> modulesOf(std::int64_t subjectId);
    std::optional<Module> findModule(std::int64_t moduleId);

private:
    Store& store_;
    const Clock& clock_;
};

// Row decoding shared with the progress queries (columns in the order of kSubjectColumns /
// kModuleColumns).
extern const char* const kSubjectColumns;
extern const char* const kModuleColumns;
Subject subjectOf(const SqlRow& row, std::size_t first = 0);
Module moduleOf(const SqlRow& row, std::size_t first = 0);

// The module's new quiz row, made through `sql` (the store or an open transaction), with the module
// pointing at it; nullopt when the module has one already (the key decides, not a prior look).
std::optional<std::int64_t> insertQuiz(Sql& sql, std::int64_t moduleId, std::int64_t now);

}  // namespace kampus::api
