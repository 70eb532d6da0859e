// Names shown to others: hidden characters are refused, and look-alike names (other letter case,
// compatibility forms, letters of another script that look the same) count as the same name, both
// for user names at registration and in checkfullname.php.
#include <gtest/gtest.h>

#include <algorithm>

#include "api/accounts/NameForm.h"
#include "protocol/Accounts.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Four rows with accented, Arabic and Chinese letters must pass, so a check that simply refused
// everything outside ASCII would fail here. The last row ends in 0xC3, which opens a two-byte
// UTF-8 sequence that the string never finishes.
TEST(NameForm, HiddenCharactersAreFound) {
    const struct {
        const char* text;
        bool hidden;
    } cases[] = {
        {"Siti Nurhaliza", false},
        {"José Nguyễn", false},
        {"محمد", false},
        {"李小龙", false},
        {"siti\u200Bnur", true},     // zero-width space
        {"siti\u200Dnur", true},     // zero-width joiner
        {"siti\u200Fnur", true},     // right-to-left mark
        {"siti\u202Enur", true},     // right-to-left override
        {"siti\u2066nur", true},     // left-to-right isolate
        {"\uFEFFsiti", true},        // byte order mark
        {"si\u00ADti", true},        // soft hyphen
        {"siti\u2028nur", true},     // line separator
        {"siti\u3164", true},        // Hangul filler, invisible
        {"siti\tnur", true},         // control
        {"siti\x7f", true},
        {"siti\xC3", true},          // not UTF-8
    };
    // The rows share one assertion, so the text is printed to tell which of them failed.
    for (const auto& c : cases) EXPECT_EQ(api::hasHiddenCharacters(c.text), c.hidden) << c.text;
}

// Two names count as the same when their skeletons are equal as strings. The Straße row needs one
// letter to become two, so lowering the case letter by letter would not be enough.
TEST(NameForm, LookAlikesShareOneSkeleton) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"murid1", "MURID1", true},
        {"murid1", "mur\u0456d1", true},               // Cyrillic і
        {"Murid Satu", "\u041Curid Satu", true},        // Cyrillic М
        {"murid1", "\uFF4D\uFF55\uFF52\uFF49\uFF44\uFF11", true},  // full-width letters
        {"Straße", "STRASSE", true},
        {"murid1", "murid2", false},
        {"Murid Satu", "Murid Dua", false},
    };
    for (const auto& c : cases) {
        const auto a = api::nameSkeleton(c.a), b = api::nameSkeleton(c.b);
        // Two empty skeletons would be equal, and the rows that expect a match would then pass
        // without proving anything.
        EXPECT_FALSE(a.empty()) << c.a;
        EXPECT_EQ(a == b, c.same) << c.a << " / " << c.b;
    }
}

// gtest builds a new fixture, and with it a new api_, for each test. Several tests register murid1
// and expect success, so accounts must not carry over from one test to the next.
class LookAlikeNamesTest : public ::testing::Test {
protected:
    // The password and nip_nis are the same for each account made here. Tests that register two
    // people therefore rely on a shared nip_nis being accepted.
    Answer registerAs(const std::string& email, const std::string& username, const std::string& fullName) {
        return api_.post("play/api/register.php", {{"email", email},
                                                   {"password", "password-123"},
                                                   {"username", username},
                                                   {"nip_nis", "2024000001"},
                                                   {"nama_lengkap", fullName}});
    }
    // No token or password is sent, so the name check is made without logging in.
    Answer check(const std::string& fullName) {
        return api_.post(std::string("play/api/") + protocol::kCheckFullNameUrl, {{"fullname", fullName}});
    }

    ApiHarness api_;
};

TEST_F(LookAlikeNamesTest, RegistrationAndNameChangeRefuseHiddenCharacters) {
    // This account is needed at the end of the test, where its full name is changed.
    ASSERT_EQ(registerAs("siti@kampus.ac.id", "siti", "Siti Nurhaliza").result(), "success");
    // Each row hides a character in one of the two names and leaves the other plain, so the
    // message shows which field was refused.
    const struct {
        const char *username, *fullName, *message;
    } cases[] = {
        {"bu\u200Bdi", "Budi", "User name contains characters that are not allowed"},
        {"\u202Ebudi", "Budi", "User name contains characters that are not allowed"},
        {"budi", "Budi\u2066 Santoso", "Full name contains characters that are not allowed"},
        {"budi", "Bu\u00ADdi", "Full name contains characters that are not allowed"},
    };
    for (const auto& c : cases) {
        const auto answer = registerAs("budi@kampus.ac.id", c.username, c.fullName);
        EXPECT_EQ(answer.result(), "failed") << c.username << " " << c.fullName;
        EXPECT_EQ(answer.message(), c.message);
    }
    // Uses the same email and user name as refused rows above, so success also shows that no
    // refusal left an account behind.
    EXPECT_EQ(registerAs("budi@kampus.ac.id", "budi", "Budi Santoso").result(), "success") << "the clean twin";

    // The call names the account by email and password, so these must match what registerAs sent
    // for siti.
    const auto change = api_.post("play/api/changefullnameuser.php", {{"email", "siti@kampus.ac.id"},
                                                                      {"password", "password-123"},
                                                                      {"fullname", "Siti\u200F Admin"}});
    EXPECT_EQ(change.result(), "failed");
    EXPECT_EQ(change.message(), "Full name contains characters that are not allowed");
}

TEST_F(LookAlikeNamesTest, AUserNameThatLooksLikeATakenOneIsTaken) {
    ASSERT_EQ(registerAs("murid1@kampus.ac.id", "murid1", "Murid Satu").result(), "success");
    // One row each for a Cyrillic letter, other letter case and a full-width letter. The email is
    // not murid1's, and the message check makes sure that the user name is the reason for the
    // refusal.
    for (const char* lookAlike : {"mur\u0456d1", "MURID1", "\uFF4Durid1"}) {
        const auto answer = registerAs("tiruan@kampus.ac.id", lookAlike, "Tiruan");
        EXPECT_EQ(answer.result(), "failed") << lookAlike;
        EXPECT_EQ(answer.message(), "User name is already taken") << lookAlike;
    }
    // With the same email and full name, only the changed user name turns the refusal into a
    // success.
    EXPECT_EQ(registerAs("tiruan@kampus.ac.id", "murid2", "Tiruan").result(), "success");
}

TEST_F(LookAlikeNamesTest, CheckFullNameAnswersTakenForTheNameAndItsLookAlikes) {
    ASSERT_EQ(registerAs("murid1@kampus.ac.id", "murid1", "Murid Satu").result(), "success");
    // One character over the limit of 40; a row below shows that exactly 40 is accepted. Round
    // brackets matter, because braces would make a string of two characters, code 41 and 'a'.
    const std::string fortyOne(41, 'a');
    // A null taken or message means that this part of the answer is not checked for the row. The
    // row with outer spaces is still found as taken, and the row of spaces alone is refused as
    // empty.
    const struct {
        std::string name;
        const char* result;
        const char* taken;
        const char* message;
    } cases[] = {
        {"Murid Satu", "success", "1", nullptr},
        {"  murid SATU ", "success", "1", nullptr},
        {"\u041Curid Satu", "success", "1", nullptr},
        {"Murid Dua", "success", "0", nullptr},
        {std::string(40, 'a'), "success", "0", nullptr},
        {fortyOne, "failed", nullptr, "Full name is longer than 40 characters"},
        {"   ", "failed", nullptr, "Full name must not be empty"},
        {"", "failed", nullptr, "Full name must not be empty"},
        {"Murid\u200B Satu", "failed", nullptr, "Full name contains characters that are not allowed"},
        {"Murid\x01Satu", "failed", nullptr, "Full name contains characters that are not allowed"},
    };
    for (const auto& c : cases) {
        const auto answer = check(c.name);
        EXPECT_EQ(answer.result(), c.result) << c.name << " " << answer.body;
        if (c.taken) {
            EXPECT_EQ(answer.text("taken"), c.taken) << c.name;
            auto keys = answer.keys();
            // Sorted so that the order of fields in the answer does not matter, while an extra
            // field, such as one telling who holds the name, would still fail the comparison.
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(keys, (std::vector<std::string>{"message", "result", "taken"})) << "nothing else is told";
        }
        if (c.message) {
            EXPECT_EQ(answer.message(), c.message) << c.name;
        }
    }
}

TEST_F(LookAlikeNamesTest, ANameChangeMovesTheTakenName) {
    ASSERT_EQ(registerAs("murid1@kampus.ac.id", "murid1", "Murid Satu").result(), "success");
    ASSERT_EQ(api_.post("play/api/changefullnameuser.php",
                        {{"email", "murid1@kampus.ac.id"}, {"password", "password-123"}, {"fullname", "Murid Baru"}})
                  .result(),
              "success");
    // The old name must become free and the new one taken. Asking in lower case shows that the
    // stored skeleton changes together with the name.
    EXPECT_EQ(check("Murid Satu").text("taken"), "0");
    EXPECT_EQ(check("murid baru").text("taken"), "1");
}

TEST_F(LookAlikeNamesTest, AccountsMadeBeforeNameFormsWereKeptAreFoundAfterARestart) {
    ASSERT_EQ(registerAs("lama@kampus.ac.id", "lama", "Pengguna Lama").result(), "success");
    // Blanks both skeleton columns in each row, which puts the accounts in the state they had
    // before these columns were filled.
    api_.server().store().run("UPDATE users SET username_skeleton = '', full_name_skeleton = ''");
    // Proves that the lookup goes by the skeleton column. Without this step, the "1" after the
    // restart could come from some other comparison.
    ASSERT_EQ(check("Pengguna Lama").text("taken"), "0");
    // The start of the server has to fill in the blank skeletons, since nothing else touches the
    // old account between the two checks.
    api_.restart();
    EXPECT_EQ(check("pengguna lama").text("taken"), "1");
    // The user name skeleton is restored as well: LAMA differs from lama only in letter case, and
    // the email and full name are new.
    EXPECT_EQ(registerAs("baru@kampus.ac.id", "LAMA", "Baru").message(), "User name is already taken");
}

}  // namespace
}  // namespace kampus::test
