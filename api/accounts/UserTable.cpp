/*
 * Turns account operations into SQL on the users and login_tokens tables and maps result rows back
 * to User values. Lookups compare against derived columns: keys from accountKey and skeletons from
 * nameSkeleton. insert and setFullName write those columns together with the text they come from,
 * while fillMissingSkeletons completes rows where a skeleton is empty. Callers pass keys,
 * skeletons and token hashes ready-made, because the finders compare them as given.
 */
#include "api/accounts/UserTable.h"

#include "api/accounts/AccountRules.h"
#include "api/accounts/NameForm.h"

namespace kampus::api {
namespace {

// userOf reads these columns by position, so the order here and its indices 0 to 6 must change
// together. Queries must alias users as u.
constexpr const char* kUserColumns = "u.id, u.email, u.username, u.nip_nis, u.full_name, u.role, u.avatar";

User userOf(const SqlRow& row) {
    User u;
    u.id = row.integer(0);
    u.email = row.text(1);
    u.username = row.text(2);
    u.nipNis = row.text(3);
    u.fullName = row.text(4);
    u.role = row.text(5);
    u.avatar = row.text(6);
    return u;
}

std::string text(std::string_view v) { return std::string(v); }

}  // namespace

std::optional<UserTable::WithPassword> UserTable::findByEmail(std::string_view emailKey) {
    static const std::string sql =
        std::string("SELECT ") + kUserColumns + ", u.password_hash FROM users u WHERE u.email_key = ?";
    auto row = store_.runOne(sql, {text(emailKey)});
    if (!row) return std::nullopt;
    // Index 7 is password_hash, which the query appends after the seven shared columns.
    return WithPassword{userOf(*row), row->text(7)};
}

std::optional<User> UserTable::findByUsername(std::string_view usernameKey) {
    static const std::string sql = std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.username_key = ?";
    auto row = store_.runOne(sql, {text(usernameKey)});
    if (!row) return std::nullopt;
    return userOf(*row);
}

// The comparison is strict: a token with expires_at equal to `now` is already dead, which matches
// the <= in addToken's clean-up.
std::optional<User> UserTable::findByToken(std::string_view tokenHash, std::int64_t now) {
    static const std::string sql = std::string("SELECT ") + kUserColumns +
                                   " FROM login_tokens t JOIN users u ON u.id = t.user_id"
                                   " WHERE t.token_hash = ? AND t.expires_at > ?";
    auto row = store_.runOne(sql, {text(tokenHash), now});
    if (!row) return std::nullopt;
    return userOf(*row);
}

bool UserTable::emailTaken(std::string_view emailKey) {
    return store_.runOne("SELECT 1 FROM users WHERE email_key = ?", {text(emailKey)}).has_value();
}

bool UserTable::usernameTaken(std::string_view usernameKey) {
    return store_.runOne("SELECT 1 FROM users WHERE username_key = ?", {text(usernameKey)}).has_value();
}

// Accounts whose stored skeleton is still empty are missed here until fillMissingSkeletons has
// run.
bool UserTable::usernameLookAlikeTaken(std::string_view skeleton) {
    return store_.runOne("SELECT 1 FROM users WHERE username_skeleton = ?", {text(skeleton)}).has_value();
}

bool UserTable::fullNameTaken(std::string_view skeleton) {
    return store_.runOne("SELECT 1 FROM users WHERE full_name_skeleton = ?", {text(skeleton)}).has_value();
}

// Both skeletons are recomputed even if only one is empty. Filled rows no longer match the query,
// so an interrupted run can simply be repeated; a name whose skeleton comes out empty is selected
// again each time.
void UserTable::fillMissingSkeletons() {
    const auto rows =
        store_.run("SELECT id, username, full_name FROM users WHERE username_skeleton = '' OR full_name_skeleton = ''");
    for (const auto& row : rows) {
        store_.run("UPDATE users SET username_skeleton = ?, full_name_skeleton = ? WHERE id = ?",
                   {nameSkeleton(row.text(1)), nameSkeleton(row.text(2)), row.integer(0)});
    }
}

// Only `passwordHash` is stored; the plain password in `a` is not used. The avatar starts as an
// empty string, and the result is 0 if the statement returns no row.
std::int64_t UserTable::insert(const NewAccount& a, std::string_view passwordHash, std::int64_t now) {
    auto row = store_.runOne(
        "INSERT INTO users (email, email_key, username, username_key, username_skeleton, password_hash, nip_nis,"
        " full_name, full_name_skeleton, role, avatar, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"
        " RETURNING id",
        {a.email, accountKey(a.email), a.username, accountKey(a.username), nameSkeleton(a.username),
         text(passwordHash), a.nipNis, a.fullName, nameSkeleton(a.fullName), a.role, now});
    return row ? row->integer(0) : 0;
}

// Only this user's expired tokens are deleted, so sessions that are still live on other devices
// survive a new login.
void UserTable::addToken(std::int64_t userId, std::string_view tokenHash, std::int64_t expiresAt, std::int64_t now) {
    store_.transaction([&](Sql& tx) {
        tx.run("DELETE FROM login_tokens WHERE user_id = ? AND expires_at <= ?", {userId, now});
        tx.run("INSERT INTO login_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
               {text(tokenHash), userId, expiresAt});
    });
}

void UserTable::setAvatar(std::int64_t userId, std::string_view avatar) {
    store_.run("UPDATE users SET avatar = ? WHERE id = ?", {text(avatar), userId});
}

void UserTable::setFullName(std::int64_t userId, std::string_view fullName) {
    // The skeleton must change with the name, or fullNameTaken would go on matching the old one.
    store_.run("UPDATE users SET full_name = ?, full_name_skeleton = ? WHERE id = ?",
               {text(fullName), nameSkeleton(fullName), userId});
}

void UserTable::setPasswordHash(std::int64_t userId, std::string_view passwordHash) {
    store_.run("UPDATE users SET password_hash = ? WHERE id = ?", {text(passwordHash), userId});
}

void UserTable::setPassword(std::int64_t userId, std::string_view passwordHash) {
    // One transaction for both steps, so a failure between them cannot leave the new password in
    // place with the old sessions still alive.
    store_.transaction([&](Sql& tx) {
        tx.run("UPDATE users SET password_hash = ? WHERE id = ?", {text(passwordHash), userId});
        tx.run("DELETE FROM login_tokens WHERE user_id = ?", {userId});
    });
}

}  // namespace kampus::api
