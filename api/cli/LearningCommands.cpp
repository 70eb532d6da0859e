/*
 * Sets up classes, members, subjects and modules from the command line. Each command opens the
 * store, builds the learning services and the user table over it, and hands them to a body whose
 * return value becomes the exit code. People are given as text and turned into accounts by
 * findAccount before a service is called. The services decide whether a change is allowed; the
 * commands turn their answers into messages and exit codes.
 */
#include "api/cli/LearningCommands.h"

#include <iostream>

#include "api/accounts/AccountRules.h"
#include "api/cli/CommandFailure.h"
#include "api/accounts/UserTable.h"
#include "api/learning/LearningService.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// Runs `body` with the learning services over the given store, reporting failures to stderr.
template <class Body>
int withLearning(const StoreLocation& where, Body body) {
    return reportingFailures([&] {
        // The store comes first because the service and the table are built over it, and it must
        // still be there when they are destroyed.
        auto store = openStore(where.dataDir, where.databaseUrl, 1);
        SystemClock clock;
        LearningService learning(*store, clock);
        UserTable users(*store);
        return body(learning, users);
    });
}

}  // namespace

std::optional<User> findAccount(UserTable& users, const std::string& emailOrUsername) {
    // Both lookups use the same normalised key. The e-mail is tried first, so if one account's
    // e-mail equalled another's user name, the owner of the e-mail would be returned.
    const std::string key = accountKey(emailOrUsername);
    if (auto found = users.findByEmail(key)) return found->user;
    if (auto found = users.findByUsername(key)) return found->user;
    return std::nullopt;
}

int runClassAdd(const StoreLocation& where, const std::string& name, const std::string& lecturer) {
    return withLearning(where, [&](LearningService& learning, UserTable& users) {
        const auto teacher = findAccount(users, lecturer);
        if (!teacher) return refuse("no account has the e-mail or user name " + lecturer);
        std::string problem;
        // The service explains a refusal through `problem`, which is read only when no id comes
        // back.
        const auto id = learning.classes().createClass(name, teacher->id, problem);
        if (!id) return refuse("class not created: " + problem);
        std::cout << *id << "\n";
        return 0;
    });
}

int runClassMemberAdd(const StoreLocation& where, std::int64_t classId, const std::string& user) {
    return withLearning(where, [&](LearningService& learning, UserTable& users) {
        const auto student = findAccount(users, user);
        if (!student) return refuse("no account has the e-mail or user name " + user);
        using Added = ClassService::AddMember;
        switch (learning.classes().addMember(classId, student->id)) {
            case Added::Added:
                std::cout << student->username << " joined class " << classId << "\n";
                return 0;
            // Joining twice counts as done, not refused, so a setup script can be run again
            // without failing at this step.
            case Added::AlreadyMember:
                std::cout << student->username << " is already in class " << classId << "\n";
                return 0;
            case Added::NoSuchClass: return refuse("no class has the id " + std::to_string(classId));
            case Added::NoSuchUser: return refuse("no account has the e-mail or user name " + user);
            case Added::NotAStudent:
                return refuse(student->username + " is a lecturer (Dosen); only students join a class");
        }
        // Every case above returns, so only a value without a case gets here, and it counts as a
        // failure.
        return 1;
    });
}

int runClassList(const StoreLocation& where) {
    return withLearning(where, [&](LearningService& learning, UserTable&) {
        const auto classes = learning.classes().allClasses();
        if (classes.empty()) std::cout << "no classes yet\n";
        // Each row asks the services again for its member count and its subjects; the subjects are
        // fetched as a list just to be counted.
        for (const auto& c : classes) {
            std::cout << c.id << "\t" << c.name << "\tlecturer: " << c.lecturerName
                      << "\tstudents: " << learning.classes().memberCount(c.id)
                      << "\tsubjects: " << learning.subjects().subjectsOf(c.id, Visibility::All).size() << "\n";
        }
        return 0;
    });
}

int runSubjectAdd(const StoreLocation& where, NewSubject subject) {
    return withLearning(where, [&](LearningService& learning, UserTable&) {
        const auto kelas = learning.classes().find(subject.classId);
        if (!kelas) return refuse("no class has the id " + std::to_string(subject.classId));
        // Whatever owner the caller filled in is replaced by the class's lecturer, which is why
        // `subject` is taken by value and the class is looked up first.
        subject.ownerId = kelas->lecturerId;
        std::string problem;
        const auto id = learning.subjects().addSubject(subject, problem);
        if (!id) return refuse("subject not created: " + problem);
        std::cout << *id << "\n";
        return 0;
    });
}

int runModuleAdd(const StoreLocation& where, const NewModule& module) {
    return withLearning(where, [&](LearningService& learning, UserTable&) {
        std::string problem;
        // No lookup happens beforehand, unlike for a subject: a module the service does not accept
        // is reported through `problem` alone.
        const auto id = learning.subjects().addModule(module, problem);
        if (!id) return refuse("module not created: " + problem);
        std::cout << *id << "\n";
        return 0;
    });
}

}  // namespace kampus::api
