// The learning side of the kampus-api command line: classes, their students, subjects and modules,
// for setting up a term by hand or in scripts. Each returns the process exit code (0 done, 1 refused
// or failed) and reports to stdout / stderr; ids of new rows are printed alone on stdout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/cli/Commands.h"
#include "api/accounts/UserTable.h"
#include "api/learning/SubjectService.h"

namespace kampus::api {

// The account of an e-mail address or a user name (letter case ignored).
std::optional<User> findAccount(UserTable& users, const std::string& emailOrUsername);

// `lecturer` and `user` are an e-mail address or a user name.
int runClassAdd(const StoreLocation& where, const std::string& name, const std::string& lecturer);
int runClassMemberAdd(const StoreLocation& where, std::int64_t classId, const std::string& user);
int runClassList(const StoreLocation& where);
// The subject belongs to the class's lecturer.
int runSubjectAdd(const StoreLocation& where, NewSubject subject);
int runModuleAdd(const StoreLocation& where, const NewModule& module);

}  // namespace kampus::api
