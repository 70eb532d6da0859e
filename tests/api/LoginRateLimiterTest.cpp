// The login limits' bookkeeping on a stepped clock: the per-address bucket, the per-account delay
// that grows with each failure up to its cap, and memory that stays bounded.
#include <gtest/gtest.h>

#include <chrono>

#include "api/auth/LoginRateLimiter.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;
using Limits = api::LoginRateLimiter::Limits;

TEST(LoginRateLimiter, AddressBucketAllowsABurstThenRefillsSteadily) {
    api::ManualClock clock;
    // The clock moves only when the test advances it, so waits can be compared exactly.
    api::LoginRateLimiter limiter(clock, Limits{.addressBurst = 3, .addressRefill = 10s});
    // Every failure against another account, so only the address counts.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(limiter.waitBefore("user" + std::to_string(i), "10.0.0.1"), 0s) << i;
        limiter.recordFailure("user" + std::to_string(i), "10.0.0.1");
    }
    // Only recordFailure spends from the bucket. Asking with waitBefore changes nothing, so it can
    // be repeated at each step.
    EXPECT_EQ(limiter.waitBefore("someone", "10.0.0.1"), 10s) << "the burst is spent";
    EXPECT_EQ(limiter.waitBefore("someone", "10.0.0.2"), 0s) << "other addresses are not affected";
    clock.advance(4s);
    // The refill runs on from the moment the bucket was emptied: 4 of the 10 seconds have passed
    // and 6 remain.
    EXPECT_EQ(limiter.waitBefore("someone", "10.0.0.1"), 6s);
    clock.advance(6s);
    EXPECT_EQ(limiter.waitBefore("someone", "10.0.0.1"), 0s) << "one failure came back";
    limiter.recordFailure("someone", "10.0.0.1");
    // Just one failure had come back and it is spent again, so the full 10 seconds apply, not a
    // new burst of three.
    EXPECT_EQ(limiter.waitBefore("someone", "10.0.0.1"), 10s);
}

TEST(LoginRateLimiter, DefaultsLetAClassBehindOneAddressMistypeFreely) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(clock);
    // Forty students, each getting the password wrong twice.
    for (int s = 0; s < 40; ++s) {
        // The clock never moves, so nothing refills: the default burst must cover all 80 failures
        // from this address, and two per account must stay within the free ones.
        for (int k = 0; k < 2; ++k) {
            const std::string account = "murid" + std::to_string(s) + "@sekolah.sch.id";
            ASSERT_EQ(limiter.waitBefore(account, "203.0.113.7"), 0s) << s;
            limiter.recordFailure(account, "203.0.113.7");
        }
    }
}

TEST(LoginRateLimiter, AccountDelayGrowsWithEachFailureFromAnyAddressUpToItsCap) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(
        clock, Limits{.accountFreeFailures = 2, .accountFirstDelay = 1s, .accountMaxDelay = 8s});
    // Each guess comes from a fresh address; the account is limited all the same.
    int address = 0;
    auto fail = [&] { limiter.recordFailure("owner@kampus.ac.id", "198.51.100." + std::to_string(++address)); };
    fail();
    fail();
    EXPECT_EQ(limiter.waitBefore("owner@kampus.ac.id", "192.0.2.1"), 0s) << "the free failures";
    // The third failure gives 1 second and each later one doubles it: 2, 4, 8. The seventh would
    // give 16 but stays at the cap of 8.
    for (const auto delay : {1s, 2s, 4s, 8s, 8s, 8s}) {
        fail();
        EXPECT_EQ(limiter.waitBefore("owner@kampus.ac.id", "192.0.2.1"), delay);
        clock.advance(delay - 500ms);
        // Half a second is left and 1 second is reported. Rounding down would say 0 while the
        // account is still blocked.
        EXPECT_EQ(limiter.waitBefore("owner@kampus.ac.id", "192.0.2.1"), 1s) << "rounded up to whole seconds";
        clock.advance(500ms);
        EXPECT_EQ(limiter.waitBefore("owner@kampus.ac.id", "192.0.2.1"), 0s) << "the wait ends on time";
    }
    EXPECT_EQ(limiter.waitBefore("other@kampus.ac.id", "192.0.2.1"), 0s) << "other accounts are not affected";
}

TEST(LoginRateLimiter, SuccessOrQuietTimeForgetsTheAccountsFailures) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(clock, Limits{.accountFreeFailures = 1, .accountMemory = 15min});
    for (int i = 0; i < 3; ++i) limiter.recordFailure("a", "1");
    clock.advance(1min);
    // Three failures are already past the single free one. Were they kept, the next failure would
    // leave a wait instead of 0.
    limiter.recordSuccess("a");
    limiter.recordFailure("a", "1");
    EXPECT_EQ(limiter.waitBefore("a", "1"), 0s) << "success started the count afresh";

    // The second failure since the success, one more than is free, so a wait must follow.
    limiter.recordFailure("a", "1");
    EXPECT_GT(limiter.waitBefore("a", "1"), 0s);
    // Exactly the length of the memory: the boundary itself already counts as forgotten, and the
    // next failure is a first one again.
    clock.advance(15min);
    limiter.recordFailure("a", "1");
    EXPECT_EQ(limiter.waitBefore("a", "1"), 0s) << "failures older than the memory do not count";
}

TEST(LoginRateLimiter, ForgetsAccountsAndAddressesOnceQuiet) {
    api::ManualClock clock;
    api::LoginRateLimiter limiter(clock);
    for (int i = 0; i < 5000; ++i) {
        // 5000 different accounts but only 50 addresses, because i % 50 repeats; together they
        // make the 5050 entries checked below.
        limiter.recordFailure("user" + std::to_string(i) + "@kampus.ac.id", "10.0." + std::to_string(i % 50) + ".1");
    }
    EXPECT_EQ(limiter.trackedCount(), 5050u);
    clock.advance(15min);
    limiter.recordFailure("late@kampus.ac.id", "10.0.0.1");
    // What remains is the late account and its address. The 5000 earlier accounts and the other 49
    // addresses are gone after fifteen quiet minutes, so old guesses do not pile up in memory.
    EXPECT_EQ(limiter.trackedCount(), 2u);
}

}  // namespace
}  // namespace kampus::test
