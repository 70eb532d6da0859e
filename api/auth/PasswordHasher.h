// Password hashing for the accounts: Argon2id through libsodium. Only the hash string (which carries
// its own salt and cost) is ever stored.
#pragma once

#include <string>
#include <string_view>

namespace kampus::api {

enum class HashCost {
    Interactive,  // libsodium's interactive limits: the setting for real deployments
    Minimal,      // the lowest cost libsodium allows: for tests and benchmarks that make many accounts
};

class PasswordHasher {
public:
    explicit PasswordHasher(HashCost cost = HashCost::Interactive);

    // Throws std::runtime_error when the hash cannot be made (out of memory).
    std::string hash(std::string_view password) const;
    // Checks against a stored hash; any hash (whatever cost it was made with) verifies.
    bool verify(std::string_view storedHash, std::string_view password) const;
    // Spends the time of one verification on nothing, so that an unknown e-mail answers as slowly
    // as a wrong password and timing does not tell which e-mails have accounts.
    void verifyDummy(std::string_view password) const;

private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::string dummyHash_;
};

// Parses "interactive" or "minimal"; false for anything else.
bool parseHashCost(std::string_view text, HashCost& out);

}  // namespace kampus::api
