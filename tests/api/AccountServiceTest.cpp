// The account service on both engines, where the database does the deciding: racing registrations,
// password resets ending sessions, and expired tokens being cleared.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "api/accounts/AccountService.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// Members are built from top to bottom and destroyed in reverse, so clock_ must stay above
// limiter_, which is built from it, and accounts_ must stay last because it is built from all the
// others.
class AccountServiceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(db_);
        store_ = db_.open(8);
        accounts_ = std::make_unique<api::AccountService>(*store_, hasher_, clock_, limiter_);
    }

    // Only the e-mail and the username vary. Accounts made here share the number "1001", and
    // registering two of them in one test is expected to succeed.
    api::NewAccount student(const std::string& email, const std::string& username) {
        return {email, "password-1", username, "1001", "Nama", ""};
    }
    // Counts the rows in the table itself, so expired tokens that have not been cleared yet are
    // included.
    std::int64_t tokenRows() { return store_->runOne("SELECT COUNT(*) FROM login_tokens")->integer(0); }

    TestDatabase db_{GetParam()};
    api::ManualClock clock_;
    api::PasswordHasher hasher_{api::HashCost::Minimal};
    api::LoginRateLimiter limiter_{clock_};
    std::unique_ptr<api::Store> store_;
    std::unique_ptr<api::AccountService> accounts_;
};

TEST_P(AccountServiceTest, RacingRegistrationsOfOneEmailMakeOneAccount) {
    constexpr int kThreads = 8;
    // Several threads raise these counters at once, so they have to be atomic.
    std::atomic<int> created{0}, taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Even i sends the capital form and odd i the small one, so the letter case of an
            // e-mail must not make it a different one. The usernames racer0 to racer7 differ,
            // which leaves the e-mail as the thing to collide on.
            const auto answer = accounts_->registerStudent(student(i % 2 ? "race@kampus.ac.id" : "RACE@kampus.ac.id",
                                                                   "racer" + std::to_string(i)));
            if (answer.result == "success") ++created;
            if (answer.message == "E-mail is already registered") ++taken;
        });
    }
    // The threads hold references to locals of this test, so they must end before the counts are
    // read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(created, 1);
    // With eight threads, one creates the account and seven must get exactly this message; a loser
    // that failed in some other way would leave the count short.
    EXPECT_EQ(taken, kThreads - 1);
    EXPECT_EQ(store_->runOne("SELECT COUNT(*) FROM users")->integer(0), 1);
}

TEST_P(AccountServiceTest, PasswordResetEndsEverySession) {
    ASSERT_EQ(accounts_->registerStudent(student("reset@kampus.ac.id", "reset")).result, "success");
    const auto a = accounts_->login("reset@kampus.ac.id", "password-1", "127.0.0.1");
    const auto b = accounts_->login("reset@kampus.ac.id", "password-1", "127.0.0.1");
    // Shows that the session worked before the reset, or the refusal below would prove nothing.
    ASSERT_TRUE(accounts_->userForToken(a.token));

    // resetPassword returns the error text when it refuses and an empty optional when it succeeds.
    EXPECT_EQ(accounts_->resetPassword("reset@kampus.ac.id", "short"), "Password must be at least 8 characters");
    EXPECT_TRUE(accounts_->resetPassword("nobody@kampus.ac.id", "password-2").has_value());
    EXPECT_FALSE(accounts_->resetPassword("Reset@Kampus.ac.id", "password-2").has_value());

    EXPECT_FALSE(accounts_->userForToken(a.token));
    EXPECT_FALSE(accounts_->userForToken(b.token));
    EXPECT_EQ(accounts_->login("reset@kampus.ac.id", "password-1", "127.0.0.1").result, "failed");
    EXPECT_EQ(accounts_->login("reset@kampus.ac.id", "password-2", "127.0.0.1").result, "succes");
}

TEST_P(AccountServiceTest, LoginClearsTheUsersExpiredTokens) {
    ASSERT_EQ(accounts_->registerStudent(student("old@kampus.ac.id", "old")).result, "success");
    ASSERT_EQ(accounts_->registerStudent(student("other@kampus.ac.id", "other")).result, "success");
    accounts_->login("old@kampus.ac.id", "password-1", "a");
    accounts_->login("old@kampus.ac.id", "password-1", "a");
    accounts_->login("other@kampus.ac.id", "password-1", "a");
    ASSERT_EQ(tokenRows(), 3);
    // 31 days is past the thirty-day life of a token, so all three rows are expired by now.
    clock_.advance(24h * 31);
    const auto fresh = accounts_->login("old@kampus.ac.id", "password-1", "a");
    // Three rows, less the two expired ones of "old", plus the new one, make two.
    EXPECT_EQ(tokenRows(), 2) << "old's two expired tokens went, other's stays until other logs in";
    EXPECT_TRUE(accounts_->userForToken(fresh.token));
}

TEST_P(AccountServiceTest, AdministratorMadeLecturerWithoutNip) {
    // createAccount also returns error text on refusal and nothing on success, so EXPECT_FALSE
    // means the account was made.
    EXPECT_FALSE(accounts_->createAccount({"dosen@kampus.ac.id", "password-1", "pak dosen", "", "Pak Dosen", "Dosen"},
                                          api::NipNis::Optional));
    EXPECT_EQ(accounts_->createAccount({"x@kampus.ac.id", "password-1", "x", "", "X", "Admin"}, api::NipNis::Optional),
              "Role must be Dosen or Murid");
    const auto token = accounts_->login("dosen@kampus.ac.id", "password-1", "a").token;
    EXPECT_EQ(accounts_->role(token).role, "Dosen");
    EXPECT_EQ(accounts_->userInfo(token).nis_nip, "");
}

// Runs each test above once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, AccountServiceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
