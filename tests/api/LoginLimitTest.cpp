// The login lock-out over HTTP: ten failures for one e-mail from one address within 15 minutes lock
// that pair for 15 minutes, on the server's clock.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

class LoginLimitTest : public ::testing::Test {
protected:
    void SetUp() override { api_.registerAndLogin(kEmail, kPassword); }

    Answer login(const std::string& password, const std::string& email = kEmail) {
        return api_.post("play/api/token.php", {{"email", email}, {"password", password}});
    }
    void fail(int times) {
        for (int i = 0; i < times; ++i) ASSERT_EQ(login("wrong-password").result(), "failed");
    }

    static constexpr const char* kEmail = "fajar@kampus.ac.id";
    static constexpr const char* kPassword = "password-fajar";
    ApiHarness api_;
};

TEST_F(LoginLimitTest, TenFailuresLockThePairForFifteenMinutes) {
    const std::string wrongMessage = login("wrong-password").message();
    fail(9);

    const auto locked = login(kPassword);
    EXPECT_EQ(locked.result(), "failed") << "refused even with the right password";
    EXPECT_NE(locked.message(), wrongMessage) << "the lock-out has its own message";
    EXPECT_EQ(api_.post("play/api/token.php", {{"email", "FAJAR@kampus.ac.id "}, {"password", kPassword}}).result(),
              "failed")
        << "the same e-mail written differently is the same account";

    // Another client address is not affected.
    const auto elsewhere = api_.postFrom("127.0.0.2", "play/api/token.php", {{"email", kEmail}, {"password", kPassword}});
    EXPECT_EQ(elsewhere.result(), "succes") << elsewhere.status << " " << elsewhere.body;

    api_.clock().advance(15min - 1s);
    EXPECT_EQ(login(kPassword).result(), "failed");
    api_.clock().advance(1s);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, FailuresOlderThanTheWindowDoNotCount) {
    fail(9);
    api_.clock().advance(15min);
    fail(9);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, SuccessClearsEarlierFailures) {
    fail(9);
    ASSERT_EQ(login(kPassword).result(), "succes");
    fail(9);
    EXPECT_EQ(login(kPassword).result(), "succes");
}

TEST_F(LoginLimitTest, FullNameChangeCountsTowardsTheLock) {
    for (int i = 0; i < 10; ++i) {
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
