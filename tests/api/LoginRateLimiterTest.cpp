// The lock-out bookkeeping: pairs that stopped failing are forgotten, so memory stays bounded by the
// failures of the last window, and the lock-out does not grow with refused attempts.
#include <gtest/gtest.h>

#include <chrono>

#include "api/auth/LoginRateLimiter.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

TEST(LoginRateLimiter, ForgetsPairsOnceTheirWindowHasPassed) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(clock);
    for (int i = 0; i < 5000; ++i) limiter.recordFailure("user" + std::to_string(i) + "@kampus.ac.id", "10.0.0.1");
    EXPECT_EQ(limiter.trackedCount(), 5000u);
    clock.advance(15min);
    limiter.recordFailure("late@kampus.ac.id", "10.0.0.1");
    EXPECT_EQ(limiter.trackedCount(), 1u);
}

TEST(LoginRateLimiter, LockIsPerPairAndEndsOnTime) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(clock, {.maxFailures = 3, .window = 60s, .lockout = 120s});
    for (int i = 0; i < 3; ++i) limiter.recordFailure("a", "1");
    EXPECT_TRUE(limiter.isLocked("a", "1"));
    EXPECT_FALSE(limiter.isLocked("a", "2"));
    EXPECT_FALSE(limiter.isLocked("b", "1"));
    EXPECT_FALSE(limiter.isLocked("a\n1", "")) << "the key parts cannot run into each other";
    clock.advance(119s);
    EXPECT_TRUE(limiter.isLocked("a", "1"));
    clock.advance(1s);
    EXPECT_FALSE(limiter.isLocked("a", "1"));
    limiter.recordFailure("a", "1");
    EXPECT_FALSE(limiter.isLocked("a", "1")) << "after a lock-out the count starts afresh";
}

}  // namespace
}  // namespace kampus::test
