// The learning endpoints' answers for an acting user: the user's classes, a class's details for its
// lecturer, the subjects of a class, the modules of a subject with the user's progress, and material
// attempts. Each checks who asks before it reads: the class's lecturer, or a student of the class
// (who sees only published subjects). The stores below are shared with the web pages.
#pragma once

#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/learning/AuthoringService.h"
#include "api/learning/ClassService.h"
#include "api/learning/MemberService.h"
#include "api/learning/ProgressService.h"
#include "api/learning/SubjectService.h"
#include "protocol/Learning.h"
#include "protocol/Accounts.h"

namespace kampus::api {

class LearningService {
public:
    LearningService(Store& store, const Clock& clock)
        : classes_(store, clock),
          subjects_(store, clock),
          progress_(store, clock),
          authoring_(store, clock),
          members_(store, clock) {}

    ClassService& classes() { return classes_; }
    SubjectService& subjects() { return subjects_; }
    ProgressService& progress() { return progress_; }
    // The lecturers' writes (and management reads) of subjects, modules and members.
    AuthoringService& authoring() { return authoring_; }
    MemberService& members() { return members_; }

    // Ids arrive as the form's text; one that is not a 32-bit decimal answers "failed".
    protocol::KelasListResponse kelasList(const User& user);
    protocol::KelasDetailResponse kelasDetail(const User& user, std::string_view idKelas);
    protocol::ListMateriKelasResponse materiKelas(const User& user, std::string_view idKelas);
    protocol::ListModulKelasResponse modulAndInfo(const User& user, std::string_view materiId);
    // Records the opening of a module's material by a student of its class; a lecturer's preview
    // succeeds and records nothing.
    protocol::ServerResponds attemptMateri(const User& user, std::string_view materiId, std::string_view modulId);

private:
    // The subject with its class, when `user` may read it; nullopt otherwise.
    struct Readable {
        Subject subject;
        bool asLecturer = false;
    };
    std::optional<Readable> readableSubject(const User& user, std::string_view materiId);
    protocol::Materi materiOf(const Subject& subject, const std::string& lecturerName) const;

    ClassService classes_;
    SubjectService subjects_;
    ProgressService progress_;
    AuthoringService authoring_;
    MemberService members_;
};

// "YYYY-MM-DD HH:MM:SS" in UTC, the form dates travel in.
std::string dateTimeText(std::int64_t unixSeconds);

}  // namespace kampus::api
