// Slows password guessing: after too many failed logins for one e-mail from one client address within
// a window, that pair is refused outright (even with the right password) for a lock-out period.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "api/Clock.h"

namespace kampus::api {

class LoginRateLimiter {
public:
    struct Limits {
        int maxFailures = 10;
        std::chrono::seconds window{15 * 60};
        std::chrono::seconds lockout{15 * 60};
    };

    explicit LoginRateLimiter(const Clock& clock) : LoginRateLimiter(clock, Limits{}) {}
    LoginRateLimiter(const Clock& clock, Limits limits) : clock_(clock), limits_(limits) {}

    // `account` is the normalised e-mail, `address` the client's IP address.
    bool isLocked(std::string_view account, std::string_view address);
    void recordFailure(std::string_view account, std::string_view address);
    // A successful login forgets the earlier failures of that pair.
    void recordSuccess(std::string_view account, std::string_view address);

    // Pairs currently tracked (memory stays bounded by the window).
    std::size_t trackedCount();

private:
    struct Entry {
        std::deque<Clock::TimePoint> failures;  // within the window, oldest first
        Clock::TimePoint lockedUntil{};
    };

    static std::string keyOf(std::string_view account, std::string_view address);
    void forgetOld(Entry& entry, Clock::TimePoint now) const;
    void sweep(Clock::TimePoint now);

    const Clock& clock_;
    const Limits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t sweepAt_ = 1024;
};

}  // namespace kampus::api
