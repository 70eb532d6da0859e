// Login tokens: 32 random bytes, handed to the client as 64 hex digits. The database keeps only their
// SHA-256, so a copy of the database gives nobody a way in.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kampus::api {

inline constexpr std::chrono::hours kLoginTokenLifetime{24 * 30};

// A new token (64 lower-case hex digits).
std::string newLoginToken();
// The form in which a token is stored and looked up: SHA-256, as 64 hex digits.
std::string loginTokenHash(std::string_view token);
// True for text shaped like a token we issue; anything else can be refused without a query.
bool looksLikeLoginToken(std::string_view token);

}  // namespace kampus::api
