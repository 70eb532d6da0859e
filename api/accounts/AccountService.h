// The account operations behind the account endpoints and the administration commands: registration,
// login with its limits and hash upgrades, user information, avatar, full name, role, and password resets.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/AccountRules.h"
#include "api/accounts/User.h"
#include "api/accounts/UserTable.h"
#include "api/auth/LoginRateLimiter.h"
#include "api/auth/PasswordHasher.h"
#include "protocol/Accounts.h"

namespace kampus::api {

inline constexpr std::size_t kMaxAvatarBytes = 4096;

class AccountService {
public:
    AccountService(Store& store, const PasswordHasher& hasher, const Clock& clock, LoginRateLimiter& limiter);

    // --- the endpoints: answers in the client's records and outcome words --------------------------
    // Creates a student account ("success"/"failed").
    protocol::ServerResponds registerStudent(NewAccount account);
    // "succes" with a new token, or "failed"; `address` is the client's, for the login limits.
    protocol::TokenResponse login(std::string_view email, std::string_view password, std::string_view address);
    protocol::UserInfo userInfo(std::string_view token);
    protocol::RoleInfo role(std::string_view token);
    protocol::ServerResponds saveAvatar(std::string_view token, std::string_view avatarData);
    protocol::ServerResponds changeFullName(std::string_view email, std::string_view password,
                                            std::string_view fullName, std::string_view address);
    // Whether a registered account carries this full name, look-alikes included ("success" with
    // `taken` "1"/"0"), or "failed" when the name itself is not acceptable.
    protocol::FullNameCheck checkFullName(std::string_view fullName);

    // --- shared with other areas and the commands -----------------------------------------------
    // The password check of token.php for the other ways in (the lecturers' web pages), under the
    // same limits: `login` is the e-mail or the user name. No user and no wait: wrong credentials.
    struct LoginCheck {
        std::optional<User> user;
        std::chrono::seconds wait{};  // above zero: refused unchecked, try again after this long
    };
    LoginCheck checkLogin(std::string_view login, std::string_view password, std::string_view address);
    std::optional<User> findById(std::int64_t id) { return users_.findById(id); }
    // The user a live login token names.
    std::optional<User> userForToken(std::string_view token);
    std::optional<User> findByEmail(std::string_view email);
    // Creates any account; returns the problem as a message, or nullopt when it was created.
    std::optional<std::string> createAccount(NewAccount account, NipNis nip);
    // Stores the comparison forms of names for accounts made before kampus-api kept them; the server
    // calls it once at start.
    void fillMissingNameForms();
    // Sets a new password (ending the account's sessions); returns the problem, or nullopt.
    std::optional<std::string> resetPassword(std::string_view email, std::string_view password);

private:
    enum class Check { Passed, Wrong, Wait };
    enum class LoginName { Email, EmailOrUsername };
    // `wait` is set for Check::Wait: how long the client must wait before trying again.
    Check checkCredentials(std::string_view email, std::string_view password, std::string_view address,
                           std::optional<User>& user, std::chrono::seconds& wait,
                           LoginName name = LoginName::Email);
    // Stores the password's hash made with the current parameters (sessions stay).
    void upgradeHash(std::int64_t userId, std::string_view password);

    UserTable users_;
    const PasswordHasher& hasher_;
    const Clock& clock_;
    LoginRateLimiter& limiter_;
};

}  // namespace kampus::api
