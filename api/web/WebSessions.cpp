/*
 * Keeps web sign-ins in the store under a hash of a random token: start hands the raw token out
 * once, later calls hash the cookie's value again to find its row, and the form token is
 * recomputed from that same value.
 */
#include "api/web/WebSessions.h"

#include <sodium.h>

#include "api/auth/LoginToken.h"

namespace kampus::api {

std::string WebSessions::start(std::int64_t userId) {
    const std::string token = newLoginToken();
    const auto now = clock_.unixSeconds();
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kWebSessionLifetime).count();
    store_.transaction([&](Sql& tx) {
        // With the 8-hour lifetime, a session started at second 1000 expires at 29800. At that
        // second userOf refuses it and this delete takes it, so both agree on the boundary.
        tx.run("DELETE FROM web_sessions WHERE expires_at <= ?", {now});
        tx.run("INSERT INTO web_sessions (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
               {loginTokenHash(token), userId, now + lifetime});
    });
    return token;
}

std::optional<std::int64_t> WebSessions::userOf(std::string_view cookieValue) {
    if (!looksLikeLoginToken(cookieValue)) return std::nullopt;
    auto row = store_.runOne("SELECT user_id FROM web_sessions WHERE token_hash = ? AND expires_at > ?",
                             {loginTokenHash(cookieValue), clock_.unixSeconds()});
    if (!row) return std::nullopt;
    return row->integer(0);
}

void WebSessions::end(std::string_view cookieValue) {
    if (!looksLikeLoginToken(cookieValue)) return;
    store_.run("DELETE FROM web_sessions WHERE token_hash = ?", {loginTokenHash(cookieValue)});
}

std::string formTokenOf(std::string_view cookieValue) {
    // A different input from the stored hash, so the database does not hold the form token either.
    return loginTokenHash("form:" + std::string(cookieValue));
}

bool sameToken(std::string_view a, std::string_view b) {
    // sodium_memcmp reads a.size() bytes of both, so the sizes must match first. Two empty tokens
    // do not count as equal.
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace kampus::api
