// The students of a class as its lecturer manages them: the member list, enrolment by user name (one
// name, or a batch "ani#budi#" read from a spreadsheet), and removal, which also resets the student's
// progress in the class. Only the class's lecturer (role Dosen) does any of it, and only student
// accounts are ever enrolled.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/learning/ClassService.h"
#include "protocol/Accounts.h"
#include "protocol/Learning.h"

namespace kampus::api {

// The most user names one batch may carry; a longer list is refused whole.
inline constexpr std::size_t kMaxBatchNames = 1000;

class MemberService {
public:
    MemberService(Store& store, const Clock& clock) : store_(store), clock_(clock), classes_(store, clock) {}

    protocol::MuridListResponse list(const User& user, std::string_view kelasId);
    // Enrols every student account named in `usernameList` (names end with "#"; empty pieces are
    // ignored, names compare as at login: trimmed, any letter case). Names already enrolled are
    // counted, and names of no student account come back in `not_found`. One transaction.
    protocol::BatchAddMuridResponse batchAdd(const User& user, std::string_view kelasId, std::string_view usernameList);
    protocol::ServerResponds add(const User& user, std::string_view kelasId, std::string_view username);
    // Ends the student's membership and removes their material attempts in the class's subjects.
    protocol::ServerResponds remove(const User& user, std::string_view kelasId, std::string_view muridId);

private:
    Store& store_;
    const Clock& clock_;
    ClassService classes_;
};

}  // namespace kampus::api
