/*
 * Generates login tokens, derives the hash they are stored under and checks their shape. Both the
 * token and its hash pass through hex, so each is 64 lower-case digits.
 */
#include "api/auth/LoginToken.h"

#include <sodium.h>

#include <algorithm>

#include "api/auth/Sodium.h"

namespace kampus::api {
namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating NUL: 32 bytes need 65 characters, and the last is
    // then removed.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

}  // namespace

std::string newLoginToken() {
    ensureSodium();
    unsigned char bytes[kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string loginTokenHash(std::string_view token) {
    ensureSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return hex(digest, sizeof digest);
}

// Upper-case digits are refused, since newLoginToken does not produce them.
bool looksLikeLoginToken(std::string_view token) {
    return token.size() == kTokenBytes * 2 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace kampus::api
