/*
 * Lets a lecturer list, add and remove the students of a class. Each public method first resolves
 * the class through the same teaching check and stops with its problem text if that fails. User
 * names are turned into ids here, while the rules of enrolment stay with the class service, whose
 * result is translated into counts or a message. Adding a batch and removing a student each run in
 * a transaction opened here.
 */
#include "api/learning/MemberService.h"

#include <algorithm>
#include <vector>

#include "api/accounts/AccountRules.h"
#include "api/learning/Teaching.h"

namespace kampus::api {
namespace {

using protocol::kFailed;
using protocol::kSuccess;
using Added = ClassService::AddMember;

// Splits at '#', trims each part and drops blank ones: " ani ##budi" gives "ani" and "budi".
// Repeated names are kept.
std::vector<std::string> namesIn(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With no further '#', `end` becomes the size and `start` one more, which ends the loop. For
    // "a#b" (size 3), `end` is 1, then 3, and `start` goes 0, 2, 4. An empty list takes one pass
    // and yields nothing.
    while (start <= list.size()) {
        const auto end = std::min(list.find('#', start), list.size());
        std::string name = trimmed(list.substr(start, end - start));
        if (!name.empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

// The account with this user name, compared as at login.
std::optional<std::int64_t> userNamed(Sql& sql, std::string_view username) {
    auto row = sql.runOne("SELECT id FROM users WHERE username_key = ?", {accountKey(username)});
    if (!row) return std::nullopt;
    return row->integer(0);
}

}  // namespace

protocol::MuridListResponse MemberService::list(const User& user, std::string_view kelasId) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, kelasId, problem);
    if (!classId) return {kFailed, problem, {}};
    protocol::MuridListResponse answer{kSuccess, "Murid ditemukan", {}};
    for (const auto& m : classes_.members(*classId)) answer.users.push_back({std::to_string(m.userId), m.username});
    return answer;
}

protocol::BatchAddMuridResponse MemberService::batchAdd(const User& user, std::string_view kelasId,
                                                        std::string_view usernameList) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, kelasId, problem);
    if (!classId) return {kFailed, problem, 0, 0, {}};
    const auto names = namesIn(usernameList);
    // Blank parts no longer count here, but repeated names do. Too long a list is refused whole,
    // before anything is written.
    if (names.size() > kMaxBatchNames) {
        return {kFailed, "Terlalu banyak nama: paling banyak " + std::to_string(kMaxBatchNames) + " sekali tambah", 0,
                0, {}};
    }
    protocol::BatchAddMuridResponse answer{kSuccess, "", 0, 0, {}};
    // Taken once, so that all enrolments of the batch carry the same time.
    const std::int64_t now = clock_.unixSeconds();
    store_.transaction([&](Sql& tx) {
        for (const auto& name : names) {
            const auto userId = userNamed(tx, name);
            // A name without an account skips the enrolment and is given the same result as an
            // unknown user.
            switch (userId ? ClassService::addMemberIn(tx, *classId, *userId, now) : Added::NoSuchUser) {
                case Added::Added: ++answer.added; break;
                case Added::AlreadyMember: ++answer.already_member; break;
                // These outcomes do not stop the batch: the name is reported back as it was typed,
                // apart from the trimming, and the loop goes on.
                case Added::NoSuchClass:
                case Added::NoSuchUser:
                case Added::NotAStudent: answer.not_found.push_back(name); break;
            }
        }
    });
    answer.message = std::to_string(answer.added) + " murid ditambahkan, " + std::to_string(answer.already_member) +
                     " sudah terdaftar, " + std::to_string(answer.not_found.size()) + " tidak ditemukan";
    return answer;
}

protocol::ServerResponds MemberService::add(const User& user, std::string_view kelasId, std::string_view username) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, kelasId, problem);
    if (!classId) return {kFailed, problem};
    const std::string name = trimmed(username);
    // A blank name is not looked up and ends in the same answer as an unknown one.
    const auto userId = name.empty() ? std::nullopt : userNamed(store_, name);
    switch (userId ? classes_.addMember(*classId, *userId) : Added::NoSuchUser) {
        case Added::Added: return {kSuccess, "Murid " + name + " telah ditambahkan ke kelas!"};
        case Added::AlreadyMember: return {kFailed, "Murid " + name + " sudah terdaftar di kelas ini"};
        case Added::NoSuchClass: return {kFailed, kNotYourClass};
        // An account that is not a student gets the same reply as a name that does not exist.
        case Added::NoSuchUser:
        case Added::NotAStudent: break;
    }
    return {kFailed, "Tidak ada murid dengan username \"" + name + "\""};
}

protocol::ServerResponds MemberService::remove(const User& user, std::string_view kelasId, std::string_view muridId) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, kelasId, problem);
    if (!classId) return {kFailed, problem};
    const auto studentId = parseId(muridId);
    if (!studentId) return {kFailed, kBadIdText};
    bool removed = false;
    store_.transaction([&](Sql& tx) {
        // RETURNING yields one row for each row deleted, so an empty result means the student was
        // not in this class.
        removed = !tx.run("DELETE FROM class_members WHERE class_id = ? AND student_id = ? RETURNING student_id",
                          {*classId, *studentId})
                       .empty();
        // Without a membership to end, the recorded attempts are left alone.
        if (!removed) return;
        // Limited to the subjects of this class; the student's attempts in other classes remain.
        // Sharing the transaction keeps a student from losing the membership while the old
        // progress stays behind.
        tx.run("DELETE FROM material_attempts WHERE student_id = ?"
               " AND subject_id IN (SELECT id FROM subjects WHERE class_id = ?)",
               {*studentId, *classId});
    });
    if (!removed) return {kFailed, "Murid ini tidak terdaftar di kelas ini"};
    return {kSuccess, "Murid telah dihapus dari kelas, progressnya di reset"};
}

}  // namespace kampus::api
