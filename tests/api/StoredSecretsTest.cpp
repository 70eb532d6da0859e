// Neither a password nor a login token may appear anywhere in the database files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/accounts/AccountService.h"
#include "api/auth/LoginToken.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

std::string allBytesUnder(const std::filesystem::path& dir) {
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes += s.str();
    }
    return bytes;
}

TEST(StoredSecrets, DatabaseHoldsNoPasswordOrToken) {
    ApiHarness api;
    const std::string password = "Sangat-Rahasia-2024";
    const std::string token = api.registerAndLogin("rahasia@kampus.ac.id", password);
    ASSERT_EQ(token.size(), 64u);
    // Another password through the reset path, too.
    const std::string newPassword = "Lebih-Rahasia-2025";
    ASSERT_FALSE(api.server().accounts().resetPassword("rahasia@kampus.ac.id", newPassword));
    const std::string token2 =
        api.post("play/api/token.php", {{"email", "rahasia@kampus.ac.id"}, {"password", newPassword}}).text("token");
    ASSERT_EQ(token2.size(), 64u);

    // Read with the server still running (WAL and all), then again after it closed the files.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string bytes = allBytesUnder(api.database().dataDir());
        ASSERT_NE(bytes.find("rahasia@kampus.ac.id"), std::string::npos) << "the files were read";
        EXPECT_EQ(bytes.find(password), std::string::npos);
        EXPECT_EQ(bytes.find(newPassword), std::string::npos);
        EXPECT_EQ(bytes.find(token), std::string::npos);
        EXPECT_EQ(bytes.find(token2), std::string::npos);
        EXPECT_NE(bytes.find(api::loginTokenHash(token2)), std::string::npos) << "only the token's hash is kept";
        api.server().stop();
    }
}

}  // namespace
}  // namespace kampus::test
