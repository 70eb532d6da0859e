// A lecturer's writes to the subjects and modules of the classes they teach, and the reads of their
// management panels, as the class screen's endpoints answer them. Every call starts from the acting
// user: only the lecturer (role Dosen) of the class a subject belongs to reads or changes it, and a
// class id sent with a write must be that class. Ids that are not 32-bit decimals answer "failed".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/learning/ClassService.h"
#include "api/learning/SubjectService.h"
#include "protocol/Accounts.h"
#include "protocol/Learning.h"

namespace kampus::api {

// A module as the module lists carry it (no progress: `is_complete` false, no attempt date).
protocol::Modul modulRecord(const Module& module);

struct NewSubjectForm {
    std::string_view kelasId, name, description, minimum;
};

struct NewModuleForm {
    std::string_view kelasId, materiId, name, description;
};

class AuthoringService {
public:
    AuthoringService(Store& store, const Clock& clock)
        : store_(store), clock_(clock), classes_(store, clock), subjects_(store, clock) {}

    // Every module of the subject (published or not) with the effective minimum.
    protocol::ListModulKelasResponse moduleList(const User& user, std::string_view materiId);
    // A new, unpublished subject; the minimum is decimal digits or empty (no minimum).
    protocol::ServerResponds addSubject(const User& user, const NewSubjectForm& form);
    protocol::ServerResponds updateSubject(const User& user, std::string_view materiId, std::string_view name,
                                           std::string_view description);
    // Refused below the subject's effective minimum of modules.
    protocol::ServerResponds publishSubject(const User& user, std::string_view materiId);
    protocol::ServerResponds deleteSubject(const User& user, std::string_view materiId);
    // Into another (or the same) class of the same lecturer; see SubjectCopy.h.
    protocol::ServerResponds copySubject(const User& user, std::string_view fromKelasId, std::string_view toKelasId,
                                         std::string_view materiId);

    protocol::ManageModulResponse moduleInfo(const User& user, std::string_view modulId);
    protocol::ServerResponds addModule(const User& user, const NewModuleForm& form);
    protocol::ServerResponds updateModule(const User& user, std::string_view modulId, std::string_view name,
                                          std::string_view description);
    protocol::ServerResponds setVideoLink(const User& user, std::string_view modulId, std::string_view link);
    struct QuizCreated {
        protocol::ServerResponds answer;
        bool alreadyHadOne = false;  // the module has a quiz: nothing was made
    };
    QuizCreated createQuiz(const User& user, std::string_view modulId);
    protocol::ServerResponds deleteModule(const User& user, std::string_view modulId);

private:
    // The subject or module when `user` teaches the class it belongs to; nullopt with the refusal
    // in `problem` otherwise (see Teaching.h).
    std::optional<Subject> ownSubject(const User& user, std::string_view materiId, std::string& problem);
    std::optional<Module> ownModule(const User& user, std::string_view modulId, std::string& problem);

    Store& store_;
    const Clock& clock_;
    ClassService classes_;
    SubjectService subjects_;
};

}  // namespace kampus::api
