// Classes and their members in the store: who teaches a class, who learns in it, and the classes a
// user sees. Every access rule of the learning endpoints starts from these answers.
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

class ClassService {
public:
    ClassService(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // A new class taught by `lecturerId`; nullopt (with `problem` set) when the name is blank or the
    // user is not a lecturer.
    std::optional<std::int64_t> createClass(std::string_view name, std::int64_t lecturerId, std::string& problem);

    enum class AddMember { Added, AlreadyMember, NoSuchClass, NoSuchUser, NotAStudent };
    // Enrols a student (role Murid); no other account is ever a member (lecturers teach).
    AddMember addMember(std::int64_t classId, std::int64_t userId);
    // The same through `sql`, so that a batch of enrolments can share one transaction.
    static AddMember addMemberIn(Sql& sql, std::int64_t classId, std::int64_t userId, std::int64_t now);

    // The classes the user teaches or belongs to, oldest first.
    std::vector<ClassInfo> classesOf(std::int64_t userId);
    std::vector<ClassInfo> allClasses();
    std::optional<ClassInfo> find(std::int64_t classId);
    // The first class of this lecturer with this exact name.
    std::optional<ClassInfo> findByName(std::int64_t lecturerId, std::string_view name);

    bool isLecturerOf(std::int64_t classId, std::int64_t userId);
    bool isMember(std::int64_t classId, std::int64_t userId);

    // Students of the class in the order they joined.
    std::vector<ClassMember> members(std::int64_t classId);
    std::int64_t memberCount(std::int64_t classId);

private:
    Store& store_;
    const Clock& clock_;
};

}  // namespace kampus::api
