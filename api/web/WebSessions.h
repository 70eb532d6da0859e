// Signed-in sessions of the web pages: the browser holds 32 random bytes in an HttpOnly cookie, the
// store only their SHA-256 with an expiry. Each session also has a form token (for every form post
// of the pages) derived from the cookie's value, so it needs no storage and a page from another site
// cannot know it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/store/Store.h"

namespace kampus::api {

inline constexpr std::chrono::hours kWebSessionLifetime{8};

class WebSessions {
public:
    WebSessions(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // A new session of the user; returns the cookie's value (64 hex digits). Drops expired sessions.
    std::string start(std::int64_t userId);
    // The user of a live session, or nullopt.
    std::optional<std::int64_t> userOf(std::string_view cookieValue);
    void end(std::string_view cookieValue);

private:
    Store& store_;
    const Clock& clock_;
};

// The form token of the session with this cookie value (64 hex digits).
std::string formTokenOf(std::string_view cookieValue);
// Constant-time comparison of two tokens.
bool sameToken(std::string_view a, std::string_view b);

}  // namespace kampus::api
