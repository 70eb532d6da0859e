#include "api/auth/PasswordHasher.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>

#include "api/auth/Sodium.h"

namespace kampus::api {
namespace {

// OWASP's lowest recommended Argon2id setting; libsodium always uses one lane.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19 * 1024 * 1024;

}  // namespace

PasswordHasher::PasswordHasher(HashCost cost, std::size_t workers) : pool_(workers) {
    ensureSodium();
    if (cost == HashCost::Interactive) {
        opsLimit_ = kOpsLimit;
        memLimit_ = kMemLimit;
    } else {
        opsLimit_ = crypto_pwhash_OPSLIMIT_MIN;
        memLimit_ = crypto_pwhash_MEMLIMIT_MIN;
    }
    dummyHash_ = hash("kampus dummy password");
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    int rc = -1;
    pool_.run([&] {
        rc = crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                                   crypto_pwhash_ALG_ARGON2ID13);
    });
    if (rc != 0) throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const {
    // libsodium wants a NUL-terminated hash string.
    const std::string hashText(storedHash);
    bool passed = false;
    pool_.run([&] { passed = crypto_pwhash_str_verify(hashText.c_str(), password.data(), password.size()) == 0; });
    return passed;
}

void PasswordHasher::verifyDummy(std::string_view password) const { (void)verify(dummyHash_, password); }

bool PasswordHasher::needsRehash(std::string_view storedHash) const {
    const std::string hashText(storedHash);
    const int differs = crypto_pwhash_argon2id_str_needs_rehash(hashText.c_str(), opsLimit_, memLimit_);
    if (differs <= 0) return differs < 0;  // -1: not an Argon2id hash at all
    // Only upgrades: a hash stronger than this hasher's (a server started with the test cost over a
    // real database) is kept as it is. The string passed libsodium's parser, so m= and t= are there.
    unsigned long long memoryKiB = 0, passes = 0;
    const auto m = hashText.find("$m="), t = hashText.find(",t=");
    if (m == std::string::npos || t == std::string::npos) return true;
    std::from_chars(hashText.data() + m + 3, hashText.data() + hashText.size(), memoryKiB);
    std::from_chars(hashText.data() + t + 3, hashText.data() + hashText.size(), passes);
    return memoryKiB * 1024 < memLimit_ || passes < opsLimit_;
}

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
