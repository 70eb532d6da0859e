/*
 * Computes how long a login attempt has to wait from two maps, one keyed by address and one by
 * account. recordFailure feeds both maps, recordSuccess clears the account's entry, and waitBefore
 * only reads them. Entries age by comparing stored times with the clock, so no background timer is
 * needed. The public methods take the mutex; the private helpers expect it to be held.
 */
#include "api/auth/LoginRateLimiter.h"

#include <algorithm>
#include <cmath>

namespace kampus::api {
namespace {

using Seconds = std::chrono::duration<double>;

// Rounding up means that a caller who waits the reported time is not early: 0.2 s becomes 1 s.
// Times already past become zero.
std::chrono::seconds roundedUp(Clock::TimePoint::duration d) {
    return std::chrono::ceil<std::chrono::seconds>(std::max(d, Clock::TimePoint::duration::zero()));
}

}  // namespace

double LoginRateLimiter::spentNow(const Bucket& bucket, Clock::TimePoint now) const {
    // With 10 spent and a refill of 6 s, 18 s later 3 have come back and 7 remain.
    const double refilled = Seconds(now - bucket.at).count() / Seconds(limits_.addressRefill).count();
    return std::max(0.0, bucket.spent - refilled);
}

Clock::TimePoint LoginRateLimiter::allowedFrom(const Delay& delay) const {
    const int over = delay.failures - limits_.accountFreeFailures;
    if (over <= 0) return Clock::TimePoint{};
    // Doubling stops at the cap; the shift is bounded so it cannot overflow.
    const auto doubled = limits_.accountFirstDelay * (std::int64_t(1) << std::min(over - 1, 30));
    return delay.last + std::min<std::chrono::seconds>(doubled, limits_.accountMaxDelay);
}

std::chrono::seconds LoginRateLimiter::waitBefore(std::string_view account, std::string_view address) {
    std::lock_guard lock(mutex_);
    const auto now = clock_.now();
    std::chrono::seconds wait{0};
    if (auto it = addresses_.find(std::string(address)); it != addresses_.end()) {
        // The 1 stands for the attempt about to be made. At 99.5 spent of 100, `over` is 0.5, a
        // wait of 3 s.
        const double over = spentNow(it->second, now) + 1 - limits_.addressBurst;
        if (over > 0) {
            wait = roundedUp(std::chrono::duration_cast<Clock::TimePoint::duration>(Seconds(limits_.addressRefill) * over));
        }
    }
    if (auto it = accounts_.find(std::string(account)); it != accounts_.end()) {
        wait = std::max(wait, roundedUp(allowedFrom(it->second) - now));
    }
    return wait;
}

void LoginRateLimiter::recordFailure(std::string_view account, std::string_view address) {
    std::lock_guard lock(mutex_);
    const auto now = clock_.now();
    // Must come before the references below are taken, because a sweep may erase the entries they
    // point to.
    if (addresses_.size() + accounts_.size() >= sweepAt_) sweep(now);
    auto& bucket = addresses_[std::string(address)];
    bucket.spent = spentNow(bucket, now) + 1;
    bucket.at = now;
    auto& delay = accounts_[std::string(account)];
    if (delay.failures > 0 && now - delay.last >= limits_.accountMemory) delay.failures = 0;
    ++delay.failures;
    delay.last = now;
}

void LoginRateLimiter::recordSuccess(std::string_view account) {
    std::lock_guard lock(mutex_);
    accounts_.erase(std::string(account));
}

std::size_t LoginRateLimiter::trackedCount() {
    std::lock_guard lock(mutex_);
    sweep(clock_.now());
    return addresses_.size() + accounts_.size();
}

void LoginRateLimiter::sweep(Clock::TimePoint now) {
    // A fully refilled bucket behaves like a new one, so dropping it loses nothing.
    std::erase_if(addresses_, [&](const auto& item) { return spentNow(item.second, now) <= 0; });
    std::erase_if(accounts_, [&](const auto& item) { return now - item.second.last >= limits_.accountMemory; });
    // Sweep again only once the maps have doubled, so the cost stays constant per failure.
    sweepAt_ = std::max<std::size_t>(1024, (addresses_.size() + accounts_.size()) * 2);
}

}  // namespace kampus::api
