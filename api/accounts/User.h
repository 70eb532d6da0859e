// An account as the API sees it once the password check is behind it: no hash, no token. Other
// areas get the acting user in this form.
#pragma once

#include <cstdint>
#include <string>

namespace kampus::api {

struct User {
    std::int64_t id = 0;
    std::string email, username, nipNis, fullName, role, avatar;

    bool isLecturer() const { return role == "Dosen"; }
};

// What it takes to create an account.
struct NewAccount {
    std::string email, password, username, nipNis, fullName, role;
};

}  // namespace kampus::api
