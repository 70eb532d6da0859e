/*
 * Judges the text of an account's fields and answers with a message for the first broken rule, or
 * nullopt. Byte-level tests carry the e-mail, password and name checks, and accountProblem() runs
 * those over a whole account. Fields are judged exactly as passed in; trimmed() and accountKey()
 * return new strings, so the caller chooses which form to check, compare or keep.
 */
#include "api/accounts/AccountRules.h"

#include <algorithm>
#include <cctype>

#include "api/accounts/NameForm.h"

namespace kampus::api {
namespace {

// A fixed ASCII set, independent of the locale. Multi-byte blanks such as the no-break space do
// not count.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The cast matters: where char is signed, the bytes of a UTF-8 letter are negative and would pass
// for control characters below 0x20.
bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f;
    });
}

// Walks the labels between the dots. "kampus.example" has two and passes, "localhost" has one and
// fails, and "a..b" or a trailing dot fails on an empty label. Lengths are in bytes.
bool isValidDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253) return false;
    int labels = 0;
    std::size_t start = 0;
    for (;;) {
        const auto dot = domain.find('.', start);
        const auto label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char ch : label) {
            const auto c = static_cast<unsigned char>(ch);
            // Letters beyond ASCII are allowed for internationalised domain names.
            if (!(std::isalnum(c) || c == '-' || c >= 0x80)) return false;
        }
        ++labels;
        if (dot == std::string_view::npos) break;
        // After a trailing dot start equals the size, which substr() accepts; the next round then
        // sees the empty label and refuses it.
        start = dot + 1;
    }
    return labels >= 2;
}

// Quoted local parts are refused, as the quotation mark is in the forbidden set. Bytes from 0x80
// up pass, so letters beyond ASCII are allowed.
bool isValidLocalPart(std::string_view local) {
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
    if (local.find("..") != std::string_view::npos) return false;
    constexpr std::string_view forbidden = "()<>[]\\,;:\"@";
    return std::none_of(local.begin(), local.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || forbidden.find(ch) != std::string_view::npos;
    });
}

}  // namespace

// For text made only of blanks the first loop brings begin up to end, the second stops at once,
// and the result is empty.
std::string trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string accountKey(std::string_view text) {
    std::string key = trimmed(text);
    for (char& ch : key) {
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    }
    return key;
}

// Empty text counts as blank, because all_of is true for an empty range.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isSpace(static_cast<unsigned char>(c)); });
}

bool isValidEmail(std::string_view email) {
    if (email.size() > 254) return false;
    const auto at = email.find('@');
    if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
    return isValidLocalPart(email.substr(0, at)) && isValidDomain(email.substr(at + 1));
}

// "é" is the bytes C3 A9: C3 masks to C0 and is counted, A9 masks to 80 and is not, giving 1. A
// combining mark counts as a character of its own.
std::size_t characterCount(std::string_view text) {
    // Count every byte that does not continue a multi-byte sequence.
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The minimum is in characters and the maximum in bytes. The password is not trimmed: blanks
// around it count towards its length, but blanks alone are refused.
std::optional<std::string> passwordProblem(std::string_view password) {
    if (isBlank(password)) return "Password must not be empty";
    if (characterCount(password) < kMinPasswordLength) {
        return "Password must be at least " + std::to_string(kMinPasswordLength) + " characters";
    }
    if (password.size() > kMaxPasswordBytes) return "Password is too long";
    return std::nullopt;
}

std::optional<std::string> fullNameProblem(std::string_view fullName) {
    if (isBlank(fullName)) return "Full name must not be empty";
    if (characterCount(fullName) > kMaxNameLength) return "Full name is too long";
    if (hasHiddenCharacters(fullName)) return "Full name contains characters that are not allowed";
    return std::nullopt;
}

// The shorter limit is tested first so that its message names the 40; the 100 in fullNameProblem()
// can then no longer be reached.
std::optional<std::string> displayNameProblem(std::string_view name) {
    if (characterCount(name) > kMaxDisplayNameLength) {
        return "Full name is longer than " + std::to_string(kMaxDisplayNameLength) + " characters";
    }
    return fullNameProblem(name);
}

// Missing fields are reported before malformed ones, so an empty full name is named ahead of a
// badly formed e-mail. With NipNis::Optional an empty NIP / NIS also passes the later checks,
// having no characters to count or refuse.
std::optional<std::string> accountProblem(const NewAccount& account, NipNis nip) {
    if (isBlank(account.email)) return "E-mail must not be empty";
    if (isBlank(account.password)) return "Password must not be empty";
    if (isBlank(account.username)) return "User name must not be empty";
    if (nip == NipNis::Required && isBlank(account.nipNis)) return "NIP / NIS must not be empty";
    if (isBlank(account.fullName)) return "Full name must not be empty";
    if (!isValidEmail(account.email)) return "E-mail address is not valid";
    if (auto problem = passwordProblem(account.password)) return problem;
    if (characterCount(account.username) > kMaxNameLength) return "User name is too long";
    if (hasHiddenCharacters(account.username)) return "User name contains characters that are not allowed";
    if (characterCount(account.nipNis) > kMaxNameLength) return "NIP / NIS is too long";
    if (hasControl(account.nipNis)) return "NIP / NIS contains characters that are not allowed";
    if (auto problem = fullNameProblem(account.fullName)) return problem;
    // The comparison is exact, so "murid" in small letters is refused.
    if (account.role != "Dosen" && account.role != "Murid") return "Role must be Dosen or Murid";
    return std::nullopt;
}

}  // namespace kampus::api
