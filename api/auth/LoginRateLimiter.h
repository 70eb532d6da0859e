// Slows password guessing without letting a stranger lock an owner out. Two limits, both checked
// before any password hash is computed:
//  - per client address, failed logins spend a bucket that refills at a steady pace: generous enough
//    for a class behind one school address, yet a flood from one address soon costs no hashing;
//  - per account, from whatever addresses, after a few free failures every further attempt waits a
//    delay that doubles with each failure up to a short cap. The owner waits seconds, never hours.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "api/Clock.h"

namespace kampus::api {

class LoginRateLimiter {
public:
    struct Limits {
        int addressBurst = 100;                       // failures one address may have at once
        std::chrono::seconds addressRefill{6};        // one more failure allowed this often (10 a minute)
        int accountFreeFailures = 5;                  // failures before the account's delay starts
        std::chrono::seconds accountFirstDelay{1};    // the first delay; each failure doubles it
        std::chrono::seconds accountMaxDelay{60};     // the longest wait a stranger can impose on an owner
        std::chrono::seconds accountMemory{15 * 60};  // an account without failures this long starts afresh
    };

    explicit LoginRateLimiter(const Clock& clock) : LoginRateLimiter(clock, Limits{}) {}
    LoginRateLimiter(const Clock& clock, Limits limits) : clock_(clock), limits_(limits) {}

    // How long the attempt must wait before it may be checked at all; zero when it may go ahead now.
    // `account` is the normalised e-mail, `address` the client's IP address.
    std::chrono::seconds waitBefore(std::string_view account, std::string_view address);
    void recordFailure(std::string_view account, std::string_view address);
    // A successful login forgets the account's failures (the address keeps its bucket).
    void recordSuccess(std::string_view account);

    // Accounts and addresses currently tracked (memory stays bounded by the recent failures).
    std::size_t trackedCount();

private:
    struct Bucket {
        double spent = 0;  // failures not yet refilled
        Clock::TimePoint at{};
    };
    struct Delay {
        int failures = 0;
        Clock::TimePoint last{};
    };

    double spentNow(const Bucket& bucket, Clock::TimePoint now) const;
    Clock::TimePoint allowedFrom(const Delay& delay) const;
    void sweep(Clock::TimePoint now);

    const Clock& clock_;
    const Limits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> addresses_;
    std::unordered_map<std::string, Delay> accounts_;
    std::size_t sweepAt_ = 1024;
};

}  // namespace kampus::api
