// Password hashing: Argon2id at OWASP's minimum for new hashes, older hashes upgraded at the next
// login, no more hashes at once than the pool has workers, and no hashing for refused guesses.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "api/accounts/AccountService.h"
#include "api/accounts/UserTable.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {
namespace {

// Start of the encoded hash string, which carries its own cost. The m value is in KiB, so 19456 /
// 1024 gives 19 MiB; t is the number of passes and p the lanes.
constexpr const char* kOwaspPrefix = "$argon2id$v=19$m=19456,t=2,p=1$";

TEST(PasswordHasher, NewHashesAreArgon2idAtNineteenMebibytesAndTwoPasses) {
    api::PasswordHasher hasher(api::HashCost::Interactive, 1);
    const std::string hash = hasher.hash("kata-sandi-rahasia");
    // Searching backwards from position 0 can match only at the start, so 0 means the hash begins
    // with the prefix.
    EXPECT_EQ(hash.rfind(kOwaspPrefix, 0), 0u) << hash;
    EXPECT_TRUE(hasher.verify(hash, "kata-sandi-rahasia"));
    EXPECT_FALSE(hasher.verify(hash, "kata-sandi-lain"));
    EXPECT_FALSE(hasher.needsRehash(hash));
    EXPECT_TRUE(hasher.needsRehash("$argon2i$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA"))
        << "another algorithm is outdated too";
    // Each cost is judged by itself: 65536 KiB do not make up for a single pass, nor do four
    // passes below make up for 8 KiB.
    EXPECT_TRUE(hasher.needsRehash("$argon2id$v=19$m=65536,t=1,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA"))
        << "fewer passes";
    EXPECT_TRUE(hasher.needsRehash("$argon2id$v=19$m=8,t=4,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA"))
        << "less memory";
    EXPECT_FALSE(hasher.needsRehash("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA"))
        << "a stronger hash is kept";
    EXPECT_TRUE(hasher.needsRehash("not a hash"));
    api::PasswordHasher minimal(api::HashCost::Minimal, 1);
    EXPECT_FALSE(minimal.needsRehash(hash)) << "the test cost never weakens a real hash";
}

// Eight callers share a pool of two workers. Each job blocks until release is set, so the highest
// count of jobs running together can be read off without relying on timing.
TEST(PasswordHasher, NoMoreHashesRunAtOnceThanThereAreWorkers) {
    api::HashPool pool(2);
    std::mutex m;
    std::condition_variable changed;
    // These counters and release are guarded by m while the callers run.
    int running = 0, most = 0;
    bool release = false;
    std::vector<std::thread> callers;
    for (int i = 0; i < 8; ++i) {
        callers.emplace_back([&] {
            pool.run([&] {
                std::unique_lock lock(m);
                most = std::max(most, ++running);
                // Waiting jobs and the test thread share this condition variable, so notify_one
                // could wake another job and leave the test thread asleep.
                changed.notify_all();
                // Waiting gives up m, which lets the second job enter and raise the count.
                changed.wait(lock, [&] { return release; });
                --running;
            });
        });
    }
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 2; }));
    }
    // Both workers are held inside their jobs, so the other six can only be waiting in line.
    while (pool.queued() != 6) std::this_thread::yield();
    {
        std::lock_guard lock(m);
        EXPECT_EQ(running, 2);
        // Set under m, so a job cannot check it, miss the change and then sleep through the
        // notification.
        release = true;
    }
    changed.notify_all();
    // After the joins nothing else writes most, so it is read without the lock.
    for (auto& t : callers) t.join();
    EXPECT_EQ(most, 2);
    EXPECT_EQ(pool.completed(), 8u);
}

// Each test gets a new fixture, so failed logins of one do not use up the other's allowance.
// Members are destroyed in reverse order: store_ goes before db_, and limiter_ before the clock_
// it was built with.
class LoginHashingTest : public ::testing::Test {
protected:
    void SetUp() override { store_ = db_.open(4); }

    TestDatabase db_{Backend::Sqlite};
    api::ManualClock clock_;
    api::LoginRateLimiter limiter_{clock_};
    std::unique_ptr<api::Store> store_;
};

// Two services share one store and differ only in their hasher, as if the cost had been raised
// between two logins.
TEST_F(LoginHashingTest, OlderHashesStillVerifyAndAreUpgradedAtTheNextLogin) {
    api::PasswordHasher older(api::HashCost::Minimal, 1);
    api::AccountService before(*store_, older, clock_, limiter_);
    ASSERT_FALSE(before.createAccount({"lama@kampus.ac.id", "password-lama", "lama", "1", "Lama", "Murid"},
                                      api::NipNis::Required));
    const auto earlier = before.login("lama@kampus.ac.id", "password-lama", "127.0.0.1");
    api::UserTable users(*store_);
    const std::string oldHash = users.findByEmail("lama@kampus.ac.id")->passwordHash;
    // Without this, a hash that already had the new cost would let the upgrade check below pass
    // for nothing.
    ASSERT_EQ(oldHash.rfind(kOwaspPrefix, 0), std::string::npos);

    api::PasswordHasher current(api::HashCost::Interactive, 1);
    api::AccountService after(*store_, current, clock_, limiter_);
    EXPECT_EQ(after.login("lama@kampus.ac.id", "password-lama", "127.0.0.1").result, "succes");
    const std::string newHash = users.findByEmail("lama@kampus.ac.id")->passwordHash;
    EXPECT_EQ(newHash.rfind(kOwaspPrefix, 0), 0u) << newHash;
    EXPECT_TRUE(after.userForToken(earlier.token)) << "an upgrade keeps the sessions";

    const auto hashesBefore = current.computed();
    EXPECT_EQ(after.login("lama@kampus.ac.id", "password-lama", "127.0.0.1").result, "succes");
    // A verification counts as one computed hash, so a needless rehash would show up as a second
    // one.
    EXPECT_EQ(current.computed(), hashesBefore + 1) << "an up-to-date hash is only verified";
    EXPECT_EQ(after.login("lama@kampus.ac.id", "password-salah", "127.0.0.1").result, "failed");
}

TEST_F(LoginHashingTest, AFloodOfGuessesFromOneAddressStopsCostingHashes) {
    api::PasswordHasher hasher(api::HashCost::Minimal, 2);
    api::AccountService accounts(*store_, hasher, clock_, limiter_);
    // Random e-mails, as a guesser spraying one password would send them.
    int refusedWithoutWork = 0;
    for (int i = 0; i < 300; ++i) {
        const auto hashes = hasher.computed();
        const auto answer =
            accounts.login("orang" + std::to_string(i) + "@contoh.id", "password-123", "198.51.100.9");
        ASSERT_EQ(answer.result, "failed");
        // Refusals by the limiter and wrong passwords both answer "failed"; an unchanged counter
        // tells them apart.
        if (hasher.computed() == hashes) {
            ++refusedWithoutWork;
            EXPECT_EQ(answer.message.rfind("Too many failed logins. Try again in ", 0), 0u) << answer.message;
        }
    }
    // Of 300 guesses the first 100 cost a hash although no account exists, which leaves 200
    // refused without one.
    EXPECT_EQ(refusedWithoutWork, 200) << "the first hundred failures are the address's burst";
    // This e-mail was already tried in the loop, so being heard again shows that the refusal
    // followed the address.
    const auto elsewhere = accounts.login("orang1@contoh.id", "password-123", "198.51.100.10");
    EXPECT_EQ(elsewhere.message, "Wrong e-mail or password") << "another address is still heard";
}

}  // namespace
}  // namespace kampus::test
