#include "api/auth/LoginRateLimiter.h"

#include <algorithm>

namespace kampus::api {

std::string LoginRateLimiter::keyOf(std::string_view account, std::string_view address) {
    std::string key;
    key.reserve(account.size() + address.size() + 1);
    key.append(account).push_back('\n');  // neither part can hold a line break
    key.append(address);
    return key;
}

void LoginRateLimiter::forgetOld(Entry& entry, Clock::TimePoint now) const {
    while (!entry.failures.empty() && now - entry.failures.front() >= limits_.window) entry.failures.pop_front();
}

bool LoginRateLimiter::isLocked(std::string_view account, std::string_view address) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(keyOf(account, address));
    return it != entries_.end() && clock_.now() < it->second.lockedUntil;
}

void LoginRateLimiter::recordFailure(std::string_view account, std::string_view address) {
    std::lock_guard lock(mutex_);
    const auto now = clock_.now();
    if (entries_.size() >= sweepAt_) sweep(now);
    auto& entry = entries_[keyOf(account, address)];
    forgetOld(entry, now);
    entry.failures.push_back(now);
    if (int(entry.failures.size()) >= limits_.maxFailures) {
        entry.lockedUntil = now + limits_.lockout;
        entry.failures.clear();  // after the lock-out the pair starts afresh
    }
}

void LoginRateLimiter::recordSuccess(std::string_view account, std::string_view address) {
    std::lock_guard lock(mutex_);
    entries_.erase(keyOf(account, address));
}

std::size_t LoginRateLimiter::trackedCount() {
    std::lock_guard lock(mutex_);
    sweep(clock_.now());
    return entries_.size();
}

void LoginRateLimiter::sweep(Clock::TimePoint now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        forgetOld(it->second, now);
        if (it->second.failures.empty() && now >= it->second.lockedUntil) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Sweep again only once the map has doubled, so the cost stays constant per failure.
    sweepAt_ = std::max<std::size_t>(1024, entries_.size() * 2);
}

}  // namespace kampus::api
