// Demo accounts for trying kampus out: one lecturer and two students, created once. Their passwords
// come from KAMPUS_DEMO_PASSWORD or are made up at the first start and shown only then.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "api/accounts/AccountService.h"

namespace kampus::api {

struct DemoAccount {
    const char* email;
    const char* username;
    const char* fullName;
    const char* nipNis;
    const char* role;
};
const std::vector<DemoAccount>& demoAccounts();

// Creates the demo accounts that do not exist yet and tells `out` how to log in with them.
// `password` is the operator's choice (KAMPUS_DEMO_PASSWORD) or nullopt for random ones.
void seedDemoAccounts(AccountService& accounts, const std::optional<std::string>& password, std::ostream& out);

// A random password of letters and digits that are hard to mistake for one another.
std::string randomPassword(std::size_t length = 16);

}  // namespace kampus::api
