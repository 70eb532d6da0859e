// The login limits over HTTP, on the server's clock: after five free failures an account waits a
// delay that doubles with each further failure, from every address, even with the right password;
// the wait is short and ends on time, so a stranger cannot lock the owner out for long.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

class LoginLimitTest : public ::testing::Test {
protected:
    // The account has to exist with a known password before any test can tell a wrong guess from a
    // refusal.
    void SetUp() override { api_.registerAndLogin(kEmail, kPassword); }

    Answer login(const std::string& password, const std::string& email = kEmail) {
        return api_.post("play/api/token.php", {{"email", email}, {"password", password}});
    }
    // A login refused during a wait also answers "failed", so this helper alone does not show that
    // a guess was counted; the tests step the clock where that matters.
    void fail(int times) {
        for (int i = 0; i < times; ++i) ASSERT_EQ(login("wrong-password").result(), "failed");
    }

    static constexpr const char* kEmail = "fajar@kampus.ac.id";
    static constexpr const char* kPassword = "password-fajar";
    ApiHarness api_;
};

TEST_F(LoginLimitTest, FailuresBeyondTheFreeOnesMakeTheAccountWaitFromEveryAddress) {
    const std::string wrongMessage = login("wrong-password").message();
    // With the attempt above this makes six failures: five free ones and one that starts the first
    // wait of 1 second.
    fail(5);

    const auto waiting = login(kPassword);
    EXPECT_EQ(waiting.result(), "failed") << "refused even with the right password";
    EXPECT_EQ(waiting.message(), "Too many failed logins. Try again in 1 second");
    EXPECT_NE(waiting.message(), wrongMessage);
    // Upper case and a trailing space must lead to the same counter, or each spelling would bring
    // five more free guesses.
    EXPECT_EQ(api_.post("play/api/token.php", {{"email", "FAJAR@kampus.ac.id "}, {"password", kPassword}}).result(),
              "failed")
        << "the same e-mail written differently is the same account";
    const auto elsewhere = api_.postFrom("127.0.0.2", "play/api/token.php", {{"email", kEmail}, {"password", kPassword}});
    EXPECT_EQ(elsewhere.result(), "failed") << "guesses from other addresses count for the account";

    api_.clock().advance(1s);
    // The three logins refused during the wait did not count. This is the seventh failure, so the
    // next wait is 2 seconds and not longer.
    fail(1);
    EXPECT_EQ(login(kPassword).message(), "Too many failed logins. Try again in 2 seconds") << "the delay doubles";
    api_.clock().advance(2s);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, TheLongestWaitIsAMinute) {
    for (int i = 0; i < 20; ++i) {
        fail(1);
        // A full minute outlasts any wait, so each guess is really tried. The delay goes 1, 2, 4,
        // 8, 16, 32 from the sixth failure on; the twelfth would give 64 and is held at 60.
        api_.clock().advance(60s);
    }
    fail(1);
    EXPECT_EQ(login(kPassword).message(), "Too many failed logins. Try again in 60 seconds");
    api_.clock().advance(60s);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, FailuresOlderThanFifteenMinutesDoNotCount) {
    fail(6);
    // Exactly fifteen minutes is already enough. If the six old failures still counted, the first
    // new one would start a wait and the right password would be refused.
    api_.clock().advance(15min);
    fail(5);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, SuccessClearsEarlierFailures) {
    fail(5);
    ASSERT_EQ(login(kPassword).result(), "succes");
    // Without the reset, the first of these would be the sixth failure and the login below would
    // have to wait.
    fail(5);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, FullNameChangeCountsTowardsTheLimit) {
    // This request checks a password too, so it shares the login's counter: six wrong guesses here
    // block the login as well as the change itself.
    for (int i = 0; i < 6; ++i) {
        api_.post("play/api/changefullnameuser.php",
                  {{"email", kEmail}, {"password", "guess" + std::to_string(i)}, {"fullname", "X"}});
    }
    EXPECT_EQ(login(kPassword).result(), "failed");
    EXPECT_EQ(api_.post("play/api/changefullnameuser.php",
                        {{"email", kEmail}, {"password", kPassword}, {"fullname", "Fajar"}})
                  .result(),
              "failed");
}

}  // namespace
}  // namespace kampus::test
