// The administration commands and the demo accounts, against a real store in a temporary folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/accounts/DemoAccounts.h"
#include "api/cli/Commands.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// The 16-letter passwords printed after "password: " (a plain scan: std::regex draws false
// warnings from GCC 12 in sanitizer builds).
std::vector<std::string> shownPasswords(const std::string& output) {
    std::vector<std::string> out;
    const std::string label = "password: ";
    // Each search resumes one character past the previous match, so every label in the output is
    // found in printed order.
    for (auto at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
        const std::size_t start = at + label.size();
        // The run ends at the first character that is not a letter or digit, or at the end of the
        // text. The cast matters because isalnum is undefined for a negative char.
        std::size_t end = start;
        while (end < output.size() && std::isalnum(static_cast<unsigned char>(output[end]))) ++end;
        // Shorter and longer runs are dropped, so prose after the label is not taken for a
        // password: "password: see below" gives a run of 3.
        if (end - start == 16) out.push_back(output.substr(start, 16));
    }
    return out;
}

std::string fileBytes(const std::filesystem::path& dir) {
    std::string bytes;
    // Visits the entries of this folder without going down into subfolders. Their order is
    // unspecified, which does not matter to a search for one string.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        // An empty file sets the fail bit on the stream it is copied into. That stream is new for
        // each entry, so the next file is not affected.
        s << in.rdbuf();
        bytes += s.str();
    }
    return bytes;
}

TEST(DemoAccounts, CreatedOnceWithPasswordsShownOnlyThen) {
    ApiHarness api;
    auto& accounts = api.server().accounts();
    std::ostringstream first;
    // With nullopt no password is supplied, so the seeding makes one for each account and prints
    // it. That output is the test's only source for them.
    api::seedDemoAccounts(accounts, std::nullopt, first);
    const auto passwords = shownPasswords(first.str());
    // Stops the test here on a wrong count, because the loop below indexes passwords by account
    // number.
    ASSERT_EQ(passwords.size(), 3u) << first.str();
    EXPECT_NE(passwords[0], passwords[1]);

    const auto& demo = api::demoAccounts();
    for (std::size_t i = 0; i < demo.size(); ++i) {
        // Passwords and accounts are paired by position, so seeding has to print them in the order
        // of demoAccounts().
        const auto login = api.post("play/api/token.php", {{"email", demo[i].email}, {"password", passwords[i]}});
        // The login answer is spelled "succes", with one final s, unlike the "success" of
        // registration.
        ASSERT_EQ(login.result(), "succes") << demo[i].email;
        EXPECT_EQ(api.post("play/api/getuserrole.php", {{"token", login.text("token")}}).text("role"), demo[i].role);
    }

    std::ostringstream second;
    api::seedDemoAccounts(accounts, std::nullopt, second);
    EXPECT_TRUE(shownPasswords(second.str()).empty()) << second.str();
    EXPECT_NE(second.str().find("user passwd"), std::string::npos) << "says how to reset instead";
    EXPECT_NE(second.str().find(demo[0].email), std::string::npos);
    EXPECT_EQ(api.server().store().runOne("SELECT COUNT(*) FROM users")->integer(0), 3);

    // Searches the raw bytes on disk instead of a table, so a password left in plain text is
    // noticed in whichever of these files it sits.
    const std::string bytes = fileBytes(api.database().dataDir());
    for (const auto& p : passwords) EXPECT_EQ(bytes.find(p), std::string::npos);
}

TEST(DemoAccounts, UseThePasswordFromTheEnvironmentWithoutShowingIt) {
    ApiHarness api;
    std::ostringstream out;
    api::seedDemoAccounts(api.server().accounts(), std::string("demo-password-env"), out);
    EXPECT_EQ(out.str().find("demo-password-env"), std::string::npos);
    for (const auto& d : api::demoAccounts()) {
        EXPECT_EQ(api.post("play/api/token.php", {{"email", d.email}, {"password", "demo-password-env"}}).result(),
                  "succes");
    }
}

TEST(UserCommands, AddThenResetPassword) {
    TempDir dir;
    const api::StoreLocation where{(dir / "data").string(), ""};
    const api::NewAccount lecturer{"pak.budi@kampus.ac.id", "password-awal", "pakbudi", "", "Budi Santoso", "Dosen"};
    // The commands return 0 when done and 1 when refused.
    EXPECT_EQ(api::runUserAdd(where, lecturer, api::HashCost::Minimal), 0);
    EXPECT_EQ(api::runUserAdd(where, lecturer, api::HashCost::Minimal), 1) << "the e-mail is taken";
    // The copy gets its own e-mail and username so that neither clashes with the first account.
    // What is left to refuse is the six-letter password.
    auto shortPassword = lecturer;
    shortPassword.email = "lain@kampus.ac.id";
    shortPassword.username = "lain";
    shortPassword.password = "pendek";
    EXPECT_EQ(api::runUserAdd(where, shortPassword, api::HashCost::Minimal), 1);

    api::ApiOptions options;
    options.dataDir = where.dataDir;
    options.port = 0;
    options.hashCost = api::HashCost::Minimal;
    options.threads = 2;
    {
        // The block destroys this server before runUserPasswd works on the same data folder. The
        // accounts are called directly, so start() is not needed.
        api::ApiServer server(options);
        const auto login = server.accounts().login("pak.budi@kampus.ac.id", "password-awal", "a");
        ASSERT_EQ(login.result, "succes");
        EXPECT_EQ(server.accounts().role(login.token).role, "Dosen");
    }
    EXPECT_EQ(api::runUserPasswd(where, "pak.budi@kampus.ac.id", "password-baru", api::HashCost::Minimal), 0);
    EXPECT_EQ(api::runUserPasswd(where, "nobody@kampus.ac.id", "password-baru", api::HashCost::Minimal), 1);
    // A second server opened on the same folder sees what the command stored: the old password is
    // now refused and the new one accepted.
    api::ApiServer server(options);
    EXPECT_EQ(server.accounts().login("pak.budi@kampus.ac.id", "password-awal", "a").result, "failed");
    EXPECT_EQ(server.accounts().login("pak.budi@kampus.ac.id", "password-baru", "a").result, "succes");
}

}  // namespace
}  // namespace kampus::test
