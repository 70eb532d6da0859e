// The rules a new account and its fields must meet, with the message that tells the user which one
// failed. Kept apart from the service so every way of creating accounts applies the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/accounts/User.h"

namespace kampus::api {

inline constexpr std::size_t kMinPasswordLength = 8;   // in characters, not bytes
inline constexpr std::size_t kMaxPasswordBytes = 1024; // bounds the hashing work one request can ask for
inline constexpr std::size_t kMaxNameLength = 100;     // user name, NIP / NIS and full name, in characters
inline constexpr std::size_t kMaxDisplayNameLength = 40;  // a name a player shows in the world, in characters

// Trimmed and lower-cased (ASCII letters): the form in which e-mails and user names are compared.
std::string accountKey(std::string_view text);
// Without leading and trailing blanks.
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);
bool isValidEmail(std::string_view email);
// Characters of UTF-8 text (the text is assumed valid UTF-8).
std::size_t characterCount(std::string_view text);

// The first rule the account breaks, as a message for the user; nullopt when it meets them all.
// Fields are checked as given (callers trim the text fields first). Self-registration needs the
// NIP / NIS; an administrator may leave it out.
enum class NipNis { Required, Optional };
std::optional<std::string> accountProblem(const NewAccount& account, NipNis nip);
std::optional<std::string> passwordProblem(std::string_view password);
std::optional<std::string> fullNameProblem(std::string_view fullName);
// A name a player who is not logged in wants to show: a full name of at most 40 characters.
std::optional<std::string> displayNameProblem(std::string_view name);

}  // namespace kampus::api
