// The accounts and their login tokens in the store: every query of the account area, written once
// for both database engines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/accounts/User.h"
#include "api/store/Store.h"

namespace kampus::api {

class UserTable {
public:
    explicit UserTable(Store& store) : store_(store) {}

    struct WithPassword {
        User user;
        std::string passwordHash;
    };

    std::optional<WithPassword> findByEmail(std::string_view emailKey);
    std::optional<User> findByUsername(std::string_view usernameKey);
    // The user a live token names: the hash must be known and its expiry after `now`.
    std::optional<User> findByToken(std::string_view tokenHash, std::int64_t now);
    bool emailTaken(std::string_view emailKey);
    bool usernameTaken(std::string_view usernameKey);
    // Whether an account's user name or full name has this comparison form (NameForm.h).
    bool usernameLookAlikeTaken(std::string_view skeleton);
    bool fullNameTaken(std::string_view skeleton);
    // Computes the comparison forms of accounts made before they were stored.
    void fillMissingSkeletons();

    // Adds the account (text fields as given, keys derived here) and returns its id. Throws
    // StoreError(Unique) when the e-mail or the user name is taken.
    std::int64_t insert(const NewAccount& account, std::string_view passwordHash, std::int64_t now);

    // Records a new login token, dropping the user's expired ones on the way.
    void addToken(std::int64_t userId, std::string_view tokenHash, std::int64_t expiresAt, std::int64_t now);
    void setAvatar(std::int64_t userId, std::string_view avatar);
    void setFullName(std::int64_t userId, std::string_view fullName);
    // The same password, hashed anew (stronger parameters): the sessions stay.
    void setPasswordHash(std::int64_t userId, std::string_view passwordHash);
    // A new password also ends every session of the account.
    void setPassword(std::int64_t userId, std::string_view passwordHash);

private:
    Store& store_;
};

}  // namespace kampus::api
