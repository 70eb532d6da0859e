/*
 * Carries out account operations on the user table and answers with protocol records or a problem
 * message. Operations that take a password from a user share checkCredentials(), which asks the
 * rate limiter, looks up the account, verifies the hash and reports the outcome back to the
 * limiter. A passed login stores the hash of a new token, and later calls bring that token back
 * through userForToken(). Names and e-mails are trimmed or turned into comparison forms here
 * before the table sees them.
 */
#include "api/accounts/AccountService.h"

#include <nlohmann/json.hpp>

#include "api/accounts/NameForm.h"
#include "api/auth/LoginToken.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

using protocol::kFailed;
using protocol::kSucces;
using protocol::kSuccess;

// One text for an unknown e-mail and a wrong password, so answers do not reveal who has an account.
constexpr const char* kWrongCredentials = "Wrong e-mail or password";

// A wait of 1 gives "1 second", any other count "seconds".
std::string waitMessage(std::chrono::seconds wait) {
    return "Too many failed logins. Try again in " + std::to_string(wait.count()) +
           (wait.count() == 1 ? " second" : " seconds");
}
constexpr const char* kBadToken = "Invalid or expired token, please log in again";

}  // namespace

// The hasher, clock and limiter are kept by reference and must outlive the service.
AccountService::AccountService(Store& store, const PasswordHasher& hasher, const Clock& clock,
                               LoginRateLimiter& limiter)
    : users_(store), hasher_(hasher), clock_(clock), limiter_(limiter) {}

void AccountService::fillMissingNameForms() { users_.fillMissingSkeletons(); }

// Works on its own copy, trimming the text fields before the rules are applied so that lengths and
// blanks are judged on what gets stored. The password is left untrimmed, since blanks are part of
// it.
std::optional<std::string> AccountService::createAccount(NewAccount a, NipNis nip) {
    a.email = trimmed(a.email);
    a.username = trimmed(a.username);
    a.nipNis = trimmed(a.nipNis);
    a.fullName = trimmed(a.fullName);
    if (auto problem = accountProblem(a, nip)) return problem;
    // Checked before hashing to spare the work; the unique keys catch a race with a twin request.
    if (users_.emailTaken(accountKey(a.email))) return "E-mail is already registered";
    // The key finds the same name in other letter case; the skeleton finds names that merely look
    // alike.
    if (users_.usernameTaken(accountKey(a.username)) || users_.usernameLookAlikeTaken(nameSkeleton(a.username))) {
        return "User name is already taken";
    }
    const std::string hash = hasher_.hash(a.password);
    try {
        users_.insert(a, hash, clock_.unixSeconds());
    } catch (const StoreError& e) {
        // Only a broken unique key means a duplicate; other store errors go on to the caller.
        if (e.kind() != StoreError::Kind::Unique) throw;
        // The exception's kind does not say which key clashed, so the e-mail is looked up again.
        // If it is still free, the user name is taken to be the cause.
        if (users_.emailTaken(accountKey(a.email))) return "E-mail is already registered";
        return "User name is already taken";
    }
    return std::nullopt;
}

// The role is overwritten whatever the caller filled in, so this path creates students only.
protocol::ServerResponds AccountService::registerStudent(NewAccount account) {
    account.role = protocol::kRoleStudent;
    if (auto problem = createAccount(std::move(account), NipNis::Required)) return {kFailed, *problem};
    return {kSuccess, "Registration successful"};
}

// Sets user only for Passed, and wait above zero only for Wait. Wrong covers both an unknown login
// and a bad password, and each is recorded as a failure.
AccountService::Check AccountService::checkCredentials(std::string_view email, std::string_view password,
                                                       std::string_view address, std::optional<User>& user,
                                                       std::chrono::seconds& wait, LoginName name) {
    const std::string key = accountKey(email);
    // Decided before any hashing, so refused guesses cost the server nothing.
    wait = limiter_.waitBefore(key, address);
    if (wait.count() > 0) return Check::Wait;
    std::optional<UserTable::WithPassword> found;
    // A blank login or an over-long password skips the lookup and leaves found empty, so it ends
    // as Wrong like an unknown account.
    if (!key.empty() && password.size() <= kMaxPasswordBytes) {
        found = users_.findByEmail(key);
        // The user name is tried only when no e-mail matches, so an e-mail match wins.
        if (!found && name == LoginName::EmailOrUsername) found = users_.findByUsername(key);
    }
    bool passed = false;
    if (found) {
        passed = hasher_.verify(found->passwordHash, password);
    } else {
        // An unknown login goes through the hasher too, so that it is not told apart by skipping
        // that work.
        hasher_.verifyDummy(password);
    }
    if (!passed) {
        limiter_.recordFailure(key, address);
        return Check::Wrong;
    }
    limiter_.recordSuccess(key);
    // The plain password is at hand only during a login, which makes this the moment to rehash it.
    // It runs before found->user is moved from, as it reads the id.
    if (hasher_.needsRehash(found->passwordHash)) upgradeHash(found->user.id, password);
    user = std::move(found->user);
    return Check::Passed;
}

// Failures are logged and swallowed, because the password has already been verified and the login
// should still succeed.
void AccountService::upgradeHash(std::int64_t userId, std::string_view password) {
    try {
        users_.setPasswordHash(userId, hasher_.hash(password));
    } catch (const std::exception& e) {
        // The old hash still verifies; the next login tries again.
        Log::Warn(std::string("could not store a stronger password hash: ") + e.what());
    }
}

protocol::TokenResponse AccountService::login(std::string_view email, std::string_view password,
                                              std::string_view address) {
    std::optional<User> user;
    std::chrono::seconds wait{};
    switch (checkCredentials(email, password, address, user, wait)) {
        case Check::Wait: return {kFailed, waitMessage(wait), ""};
        case Check::Wrong: return {kFailed, kWrongCredentials, ""};
        case Check::Passed: break;
    }
    // Only the token's hash is stored; the token itself leaves in the answer and cannot be read
    // back later.
    const std::string token = newLoginToken();
    const auto now = clock_.unixSeconds();
    // Brought to whole seconds to match unixSeconds(): a one-hour lifetime at 1700000000 would
    // expire at 1700003600.
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kLoginTokenLifetime).count();
    users_.addToken(user->id, loginTokenHash(token), now + lifetime, now);
    return {kSucces, "Login successful", token};
}

// The returned Check can be dropped because the two fields tell the cases apart: a user means
// passed, a wait means refused, neither means wrong. No token is issued.
AccountService::LoginCheck AccountService::checkLogin(std::string_view login, std::string_view password,
                                                      std::string_view address) {
    LoginCheck check;
    checkCredentials(login, password, address, check.user, check.wait, LoginName::EmailOrUsername);
    return check;
}

// Text without the form of a token is turned away before any hashing or query. The current time
// goes along so that the lookup can judge expiry.
std::optional<User> AccountService::userForToken(std::string_view token) {
    if (!looksLikeLoginToken(token)) return std::nullopt;
    return users_.findByToken(loginTokenHash(token), clock_.unixSeconds());
}

protocol::UserInfo AccountService::userInfo(std::string_view token) {
    protocol::UserInfo info;
    auto user = userForToken(token);
    if (!user) {
        info.result = kFailed;
        info.message = kBadToken;
        return info;
    }
    // kSucces and kSuccess are two different words of the protocol; swapping them changes what the
    // client receives.
    info.result = kSucces;
    info.message = "User found";
    info.nis_nip = user->nipNis;
    info.nama_lengkap = user->fullName;
    info.username = user->username;
    info.id = std::to_string(user->id);
    info.user_avatar = user->avatar;
    return info;
}

protocol::RoleInfo AccountService::role(std::string_view token) {
    auto user = userForToken(token);
    if (!user) return {kFailed, kBadToken, ""};
    return {kSucces, "Role found", user->role};
}

// The size is checked before parsing, which bounds the work to 4096 bytes. The text is handed on
// as received, not rewritten from the parsed value.
protocol::ServerResponds AccountService::saveAvatar(std::string_view token, std::string_view avatarData) {
    auto user = userForToken(token);
    if (!user) return {kFailed, kBadToken};
    if (avatarData.size() > kMaxAvatarBytes) return {kFailed, "Avatar data is larger than 4 KiB"};
    // The final false turns exceptions off, so malformed text comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(avatarData.begin(), avatarData.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return {kFailed, "Avatar data must be a JSON object"};
    users_.setAvatar(user->id, avatarData);
    return {kSuccess, "Avatar saved"};
}

// The new name is checked first, so an unacceptable one costs no login attempt. The password check
// then runs under the same limits as login(), and a wrong password counts towards them.
protocol::ServerResponds AccountService::changeFullName(std::string_view email, std::string_view password,
                                                        std::string_view fullName, std::string_view address) {
    const std::string name = trimmed(fullName);
    if (auto problem = fullNameProblem(name)) return {kFailed, *problem};
    std::optional<User> user;
    std::chrono::seconds wait{};
    switch (checkCredentials(email, password, address, user, wait)) {
        case Check::Wait: return {kFailed, waitMessage(wait)};
        case Check::Wrong: return {kFailed, kWrongCredentials};
        case Check::Passed: break;
    }
    users_.setFullName(user->id, name);
    return {kSuccess, "Full name changed"};
}

// kSuccess means only that the question could be answered; whether the name is in use is in the
// last field.
protocol::FullNameCheck AccountService::checkFullName(std::string_view fullName) {
    const std::string name = trimmed(fullName);
    if (auto problem = displayNameProblem(name)) return {kFailed, *problem, ""};
    const bool taken = users_.fullNameTaken(nameSkeleton(name));
    return {kSuccess, taken ? "Full name is taken" : "Full name is free", taken ? "1" : "0"};
}

std::optional<User> AccountService::findByEmail(std::string_view email) {
    auto found = users_.findByEmail(accountKey(email));
    if (!found) return std::nullopt;
    return found->user;
}

// The new password is judged before the lookup, so a bad one is reported even when the e-mail is
// unknown. The store call is setPassword(), not the setPasswordHash() of upgradeHash(), because a
// reset must end the sessions.
std::optional<std::string> AccountService::resetPassword(std::string_view email, std::string_view password) {
    if (auto problem = passwordProblem(password)) return problem;
    auto user = findByEmail(email);
    if (!user) return "No account with the e-mail " + std::string(email);
    users_.setPassword(user->id, hasher_.hash(password));
    return std::nullopt;
}

}  // namespace kampus::api
