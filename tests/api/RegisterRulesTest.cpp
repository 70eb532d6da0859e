// What registration refuses, each with its own message, and that nothing is created when it does.
#include <gtest/gtest.h>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Posts registration forms to a running API and compares each answer with the message of the rule
// that was broken. Refused cases start from one complete form and change or drop a single field,
// so only one rule can be the cause. The API is set up once for the suite together with one
// existing account, which the cases about taken addresses and names rely on. Accounts made by
// accepted cases stay in that shared API, so those cases need addresses and user names of their
// own.
struct RegisterCase {
    const char* name;
    Fields fields;
    const char* message;  // nullptr: accepted
};

void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

// With the default arguments no key matches and the form comes back unchanged. A misspelt field
// name also changes nothing, without any error.
Fields valid(const std::string& field = "", const std::string& value = "") {
    Fields f = {{"email", "baru@kampus.ac.id"},
                {"password", "password1"},
                {"username", "baru"},
                {"nip_nis", "2024001"},
                {"nama_lengkap", "Akun Baru"}};
    for (auto& [k, v] : f) {
        if (k == field) v = value;
    }
    return f;
}

// Leaves the key out of the request entirely, whereas `valid(field, "")` sends it with an empty
// value.
Fields without(const std::string& field) {
    Fields f = valid();
    std::erase_if(f, [&](const auto& kv) { return kv.first == field; });
    return f;
}

class RegisterRulesTest : public SharedApiTest<RegisterCase> {
protected:
    static void SetUpTestSuite() {
        // This function hides the one in the base class, so that one must be called here, and
        // first, because the next line already uses `api_`.
        SharedApiTest::SetUpTestSuite();
        api_->registerAndLogin("taken@kampus.ac.id", "password-taken", "TakenName");
    }
};

TEST_P(RegisterRulesTest, AnswersWithTheRuleThatFailed) {
    const auto& c = GetParam();
    const auto answer = api_->post("play/api/register.php", c.fields);
    // A refusal also comes with status 200; only the result and message in the body tell the
    // outcome.
    EXPECT_EQ(answer.status, 200);
    if (!c.message) {
        EXPECT_EQ(answer.result(), "success") << answer.body;
        return;
    }
    EXPECT_EQ(answer.result(), "failed");
    EXPECT_EQ(answer.message(), c.message);
    // Nothing was created: the e-mail of the refused form cannot log in.
    std::string email, password;
    // A form without one of these fields leaves its string empty, and the login below is then
    // tried with the empty value.
    for (const auto& [k, v] : c.fields) {
        if (k == "email") email = v;
        if (k == "password") password = v;
    }
    if (email != "taken@kampus.ac.id") {
        EXPECT_EQ(api_->post("play/api/token.php", {{"email", email}, {"password", password}}).result(), "failed");
    }
}

// The name of each case becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores. `BlankPassword` has enough blanks to reach the minimum of 8, yet must
// get the message for an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterRulesTest,
    ::testing::Values(
        RegisterCase{"NoEmailField", without("email"), "E-mail must not be empty"},
        RegisterCase{"BlankEmail", valid("email", "   "), "E-mail must not be empty"},
        RegisterCase{"NoPassword", without("password"), "Password must not be empty"},
        RegisterCase{"BlankPassword", valid("password", "         "), "Password must not be empty"},
        RegisterCase{"NoUsername", valid("username", ""), "User name must not be empty"},
        RegisterCase{"NoNipNis", without("nip_nis"), "NIP / NIS must not be empty"},
        RegisterCase{"NoFullName", valid("nama_lengkap", "\t"), "Full name must not be empty"},
        RegisterCase{"EmailWithoutAt", valid("email", "baru.kampus.ac.id"), "E-mail address is not valid"},
        RegisterCase{"EmailWithoutDomainDot", valid("email", "baru@kampus"), "E-mail address is not valid"},
        RegisterCase{"EmailWithTwoAts", valid("email", "a@b@kampus.ac.id"), "E-mail address is not valid"},
        RegisterCase{"EmailWithSpace", valid("email", "ba ru@kampus.ac.id"), "E-mail address is not valid"},
        RegisterCase{"EmailWithEmptyLabel", valid("email", "baru@kampus..id"), "E-mail address is not valid"},
        RegisterCase{"PasswordOfSeven", valid("password", "1234567"), "Password must be at least 8 characters"},
        // Seven characters in fourteen bytes: long enough in bytes, too short in characters.
        RegisterCase{"SevenWideCharacters", valid("password", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
                     "Password must be at least 8 characters"},
        RegisterCase{"EmailTakenInOtherCase", valid("email", "TAKEN@Kampus.AC.id"), "E-mail is already registered"},
        RegisterCase{"UsernameTakenInOtherCase", valid("username", "takenname"), "User name is already taken"},
        RegisterCase{"ControlCharacterInName", valid("nama_lengkap", "Akun\nBaru"),
                     "Full name contains characters that are not allowed"},
        RegisterCase{"EightWideCharactersAccepted",
                     Fields{{"email", "wide@kampus.ac.id"},
                            {"password", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                            {"username", "wide"},
                            {"nip_nis", "1"},
                            {"nama_lengkap", "Wide"}},
                     nullptr},
        RegisterCase{"ApostropheInEmailAccepted",
                     Fields{{"email", "d'arcy@kampus.ac.id"},
                            {"password", "password1"},
                            {"username", "darcy"},
                            {"nip_nis", "1"},
                            {"nama_lengkap", "D'Arcy"}},
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus::test
