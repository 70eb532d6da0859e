// Password hashing for the accounts: Argon2id through libsodium. Only the hash string (which carries
// its own salt and cost) is ever stored. Every hash and check runs on the hasher's own pool of
// threads (one per core), so a burst of logins cannot take over the threads that answer requests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/auth/HashPool.h"

namespace kampus::api {

enum class HashCost {
    Interactive,  // OWASP's minimum for Argon2id (19 MiB, 2 passes, 1 lane): the setting for real deployments
    Minimal,      // the lowest cost libsodium allows: for tests and benchmarks that make many accounts
};

class PasswordHasher {
public:
    // `workers` 0: one per core.
    explicit PasswordHasher(HashCost cost = HashCost::Interactive, std::size_t workers = 0);

    // Throws std::runtime_error when the hash cannot be made (out of memory).
    std::string hash(std::string_view password) const;
    // Checks against a stored hash; any hash (whatever cost it was made with) verifies.
    bool verify(std::string_view storedHash, std::string_view password) const;
    // Spends the time of one verification on nothing, so that an unknown e-mail answers as slowly
    // as a wrong password and timing does not tell which e-mails have accounts.
    void verifyDummy(std::string_view password) const;
    // True when the stored hash is weaker than this hasher's (less memory or fewer passes) or not
    // an Argon2id hash at all: the next successful login stores a new one.
    bool needsRehash(std::string_view storedHash) const;

    // Hashes and checks computed so far (the dummy included).
    std::uint64_t computed() const { return pool_.completed(); }

    unsigned long long opsLimit() const { return opsLimit_; }
    std::size_t memLimit() const { return memLimit_; }

private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    mutable HashPool pool_;
    std::string dummyHash_;
};

// Parses "interactive" or "minimal"; false for anything else.
bool parseHashCost(std::string_view text, HashCost& out);

}  // namespace kampus::api
