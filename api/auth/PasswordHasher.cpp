#include "api/auth/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

#include "api/auth/Sodium.h"

namespace kampus::api {

PasswordHasher::PasswordHasher(HashCost cost) {
    ensureSodium();
    if (cost == HashCost::Interactive) {
        opsLimit_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        memLimit_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    } else {
        opsLimit_ = crypto_pwhash_OPSLIMIT_MIN;
        memLimit_ = crypto_pwhash_MEMLIMIT_MIN;
    }
    dummyHash_ = hash("kampus dummy password");
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const {
    // libsodium wants a NUL-terminated hash string.
    const std::string hashText(storedHash);
    return crypto_pwhash_str_verify(hashText.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyDummy(std::string_view password) const { (void)verify(dummyHash_, password); }

bool parseHashCost(std::string_view text, HashCost& out) {
    if (text == "interactive") {
        out = HashCost::Interactive;
    } else if (text == "minimal") {
        out = HashCost::Minimal;
    } else {
        return false;
    }
    return true;
}

}  // namespace kampus::api
