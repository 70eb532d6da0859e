// Fault injection: the Nth statement of an account flow fails, for every N until the flow runs
// through. After each run the accounts must be whole: no account without a password hash, no token
// of a missing account, and a login reported as successful must have a working token.
#include <gtest/gtest.h>

#include "api/accounts/AccountService.h"
#include "tests/api/FaultyStore.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {
namespace {

TEST(StoreFaults, AccountFlowStaysWholeWhicheverStatementFails) {
    for (int failAt = 1;; ++failAt) {
        TestDatabase db(Backend::Sqlite);
        auto real = db.open(2);
        FaultyStore store(*real, failAt);
        api::ManualClock clock;
        api::PasswordHasher hasher(api::HashCost::Minimal);
        api::LoginRateLimiter limiter(clock);
        api::AccountService accounts(store, hasher, clock, limiter);

        std::string token;
        bool ranThrough = true;
        try {
            accounts.registerStudent({"f@kampus.ac.id", "password-f", "f", "1", "F", ""});
            accounts.login("f@kampus.ac.id", "password-f", "a");  // a first session, to be reset below
            const auto login = accounts.login("f@kampus.ac.id", "password-f", "a");
            if (login.result == "succes") token = login.token;
            accounts.saveAvatar(token, "{\"hair\":1}");
            accounts.changeFullName("f@kampus.ac.id", "password-f", "Nama Baru", "a");
            accounts.resetPassword("f@kampus.ac.id", "password-g");
        } catch (const api::StoreError&) {
            ranThrough = false;
        }

        // Look at what is stored through the real store, which does not fail.
        api::PasswordHasher check(api::HashCost::Minimal);
        for (const auto& row : real->run("SELECT password_hash FROM users")) {
            EXPECT_TRUE(check.verify(row.text(0), "password-f") || check.verify(row.text(0), "password-g"))
                << "fail at " << failAt;
        }
        EXPECT_EQ(real->runOne("SELECT COUNT(*) FROM login_tokens t LEFT JOIN users u ON u.id = t.user_id"
                               " WHERE u.id IS NULL")
                      ->integer(0),
                  0);
        const bool reset = real->runOne("SELECT COUNT(*) FROM users")->integer(0) == 1 &&
                           check.verify(real->runOne("SELECT password_hash FROM users")->text(0), "password-g");
        if (reset) {
            EXPECT_EQ(real->runOne("SELECT COUNT(*) FROM login_tokens")->integer(0), 0)
                << "a new password ended every session (fail at " << failAt << ")";
        }
        if (ranThrough) {
            EXPECT_TRUE(reset);
            EXPECT_GT(failAt, store.calls()) << "nothing failed, so the loop ends";
            break;
        }
        ASSERT_LT(failAt, 100) << "the flow never ran through";
    }
}

}  // namespace
}  // namespace kampus::test
