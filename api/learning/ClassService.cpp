/*
 * Keeps classes and their student members in the database and answers who teaches or attends what.
 * Reads that return a class share one SELECT head and one row converter, and each adds its own
 * condition and order. Roles are looked up in the users table when a class is created or a member
 * added, while the later membership and lecturer checks look only at the stored links.
 */
#include "api/learning/ClassService.h"

#include "api/accounts/AccountRules.h"
#include "protocol/Accounts.h"

namespace kampus::api {
namespace {

// The column order must match the indices in classOf, and the trailing space lets callers append
// WHERE or ORDER BY directly.
constexpr const char* kClassColumns =
    "SELECT c.id, c.name, c.lecturer_id, u.full_name FROM classes c JOIN users u ON u.id = c.lecturer_id ";

ClassInfo classOf(const SqlRow& row) {
    return ClassInfo{row.integer(0), row.text(1), row.integer(2), row.text(3)};
}

std::vector<ClassInfo> classesFrom(const SqlRows& rows) {
    std::vector<ClassInfo> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(classOf(row));
    return out;
}

}  // namespace

std::optional<std::int64_t> ClassService::createClass(std::string_view name, std::int64_t lecturerId,
                                                       std::string& problem) {
    // The trimmed name is the one stored, while findByName compares exactly: a class created as "
    // Logika " is found as "Logika" only.
    const std::string clean = trimmed(name);
    if (clean.empty()) {
        problem = "The class needs a name";
        return std::nullopt;
    }
    if (characterCount(clean) > kMaxNameLength) {
        problem = "The class name is longer than " + std::to_string(kMaxNameLength) + " characters";
        return std::nullopt;
    }
    // An unknown user and one with another role get the same refusal.
    auto role = store_.runOne("SELECT role FROM users WHERE id = ?", {lecturerId});
    if (!role || role->text(0) != protocol::kRoleLecturer) {
        problem = "Only a lecturer (Dosen) can teach a class";
        return std::nullopt;
    }
    auto row = store_.runOne("INSERT INTO classes (name, lecturer_id, created_at) VALUES (?, ?, ?) RETURNING id",
                             {clean, lecturerId, clock_.unixSeconds()});
    return row->integer(0);
}

ClassService::AddMember ClassService::addMember(std::int64_t classId, std::int64_t userId) {
    return addMemberIn(store_, classId, userId, clock_.unixSeconds());
}

// Takes the connection and the time from its caller, so it depends on no object; addMember
// supplies this service's own. The checks run in a fixed order, so when both ids are unknown the
// answer is NoSuchClass.
ClassService::AddMember ClassService::addMemberIn(Sql& sql, std::int64_t classId, std::int64_t userId,
                                                  std::int64_t now) {
    if (!sql.runOne("SELECT 1 FROM classes WHERE id = ?", {classId})) return AddMember::NoSuchClass;
    auto role = sql.runOne("SELECT role FROM users WHERE id = ?", {userId});
    if (!role) return AddMember::NoSuchUser;
    if (role->text(0) != protocol::kRoleStudent) return AddMember::NotAStudent;
    // One row per student and class whatever arrives at once: the key decides, not a prior look.
    auto added = sql.run(
        "INSERT INTO class_members (class_id, student_id, joined_at) VALUES (?, ?, ?)"
        " ON CONFLICT (class_id, student_id) DO NOTHING RETURNING student_id",
        {classId, userId, now});
    // On a conflict DO NOTHING returns no row, so an empty result means the student was already in
    // the class, and the first joined_at is kept.
    return added.empty() ? AddMember::AlreadyMember : AddMember::Added;
}

std::vector<ClassInfo> ClassService::classesOf(std::int64_t userId) {
    // The user id is bound twice, once as lecturer and once as student. EXISTS keeps it to one row
    // per class; a plain join would list a class of 30 students 30 times for its lecturer.
    static const std::string sql = std::string(kClassColumns) +
                                   "WHERE c.lecturer_id = ? OR EXISTS (SELECT 1 FROM class_members m"
                                   " WHERE m.class_id = c.id AND m.student_id = ?) ORDER BY c.id";
    return classesFrom(store_.run(sql, {userId, userId}));
}

std::vector<ClassInfo> ClassService::allClasses() {
    static const std::string sql = std::string(kClassColumns) + "ORDER BY c.id";
    return classesFrom(store_.run(sql));
}

std::optional<ClassInfo> ClassService::find(std::int64_t classId) {
    static const std::string sql = std::string(kClassColumns) + "WHERE c.id = ?";
    auto row = store_.runOne(sql, {classId});
    if (!row) return std::nullopt;
    return classOf(*row);
}

std::optional<ClassInfo> ClassService::findByName(std::int64_t lecturerId, std::string_view name) {
    // createClass makes no check of its own for a repeated name, so the order settles which comes
    // first: of ids 4 and 9, it is 4.
    static const std::string sql = std::string(kClassColumns) + "WHERE c.lecturer_id = ? AND c.name = ? ORDER BY c.id";
    auto row = store_.runOne(sql, {lecturerId, std::string(name)});
    if (!row) return std::nullopt;
    return classOf(*row);
}

// False also for a class that does not exist, so callers cannot tell the two cases apart from this
// alone.
bool ClassService::isLecturerOf(std::int64_t classId, std::int64_t userId) {
    return store_.runOne("SELECT 1 FROM classes WHERE id = ? AND lecturer_id = ?", {classId, userId}).has_value();
}

bool ClassService::isMember(std::int64_t classId, std::int64_t userId) {
    return store_.runOne("SELECT 1 FROM class_members WHERE class_id = ? AND student_id = ?", {classId, userId})
        .has_value();
}

std::vector<ClassMember> ClassService::members(std::int64_t classId) {
    // Students who joined in the same second are ordered by id, which keeps the list stable
    // between calls.
    const auto rows = store_.run(
        "SELECT u.id, u.username, u.full_name FROM class_members m JOIN users u ON u.id = m.student_id"
        " WHERE m.class_id = ? ORDER BY m.joined_at, u.id",
        {classId});
    std::vector<ClassMember> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(ClassMember{row.integer(0), row.text(1), row.text(2)});
    return out;
}

std::int64_t ClassService::memberCount(std::int64_t classId) {
    // COUNT without GROUP BY yields one row even when nothing matches, with 0 in it, which is why
    // the result is dereferenced without a test.
    return store_.runOne("SELECT COUNT(*) FROM class_members WHERE class_id = ?", {classId})->integer(0);
}

}  // namespace kampus::api
