// The account endpoints over HTTP, on both database engines: what the client sends and what it
// reads back, word for word.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

const std::string kToken = "play/api/token.php";
const std::string kRegister = "play/api/register.php";
const std::string kUserInfo = "play/api/getuserinfo.php";
const std::string kRole = "play/api/getuserrole.php";
const std::string kAvatar = "play/api/saveavatar.php";
const std::string kFullName = "play/api/changefullnameuser.php";

// GoogleTest builds a new fixture for each test, so each one gets its own harness and accounts
// never carry over from one test to the next.
class AccountsHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    // Without a usable database the harness starts no server and has no client, so the skip has to
    // come before any request.
    void SetUp() override { KAMPUS_SKIP_WITHOUT(api_.database()); }

    // Returns the whole answer without judging it, so refused logins can be tested too;
    // registerAndLogin expects success.
    Answer login(const std::string& email, const std::string& password) {
        return api_.post(kToken, {{"email", email}, {"password", password}});
    }

    ApiHarness api_{GetParam()};
};

TEST_P(AccountsHttpTest, RegisterThenLoginThenUserInfo) {
    const auto reg = api_.post(kRegister, {{"email", "Siti@Kampus.ac.id"},
                                           {"password", "rahasia123"},
                                           {"username", "siti"},
                                           {"nip_nis", "2023001"},
                                           {"nama_lengkap", "Siti Aminah"}});
    EXPECT_EQ(reg.status, 200);
    // keys() keeps the order of the body, so this pins the order of the fields as well as their
    // names.
    EXPECT_EQ(reg.keys(), (std::vector<std::string>{"result", "message"}));
    EXPECT_EQ(reg.result(), "success");

    const auto token = login("siti@kampus.ac.id", "rahasia123");  // e-mail in another letter case
    EXPECT_EQ(token.keys(), (std::vector<std::string>{"result", "message", "token"}));
    // The success word here is "succes", while registration says "success". Both are compared
    // exactly, so they cannot be swapped.
    ASSERT_EQ(token.result(), "succes") << token.body;
    EXPECT_EQ(token.text("token").size(), 64u);

    const auto info = api_.post(kUserInfo, {{"token", token.text("token")}});
    EXPECT_EQ(info.keys(), (std::vector<std::string>{"result", "nis_nip", "nama_lengkap", "message", "username",
                                                     "id", "user_avatar"}));
    EXPECT_EQ(info.result(), "succes");
    EXPECT_EQ(info.text("nis_nip"), "2023001");
    EXPECT_EQ(info.text("nama_lengkap"), "Siti Aminah");
    EXPECT_EQ(info.text("username"), "siti");
    EXPECT_EQ(info.text("user_avatar"), "");
    // The id has to be a JSON string. For a number, text() would return "<absent>", which fails
    // the digits check below.
    const std::string id = info.text("id");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;

    const auto role = api_.post(kRole, {{"token", token.text("token")}});
    EXPECT_EQ(role.keys(), (std::vector<std::string>{"result", "message", "role"}));
    EXPECT_EQ(role.result(), "succes");
    // The registration above named no role, so "Murid" is what an account gets by itself.
    EXPECT_EQ(role.text("role"), "Murid");

    const auto second = login("siti@kampus.ac.id", "rahasia123");
    EXPECT_NE(second.text("token"), token.text("token")) << "every login gets its own token";
}

TEST_P(AccountsHttpTest, WrongPasswordAndUnknownEmailLookAlike) {
    // The account must exist, so that one login fails on its password and the other on its e-mail.
    api_.registerAndLogin("budi@kampus.ac.id", "password-budi");
    const auto wrong = login("budi@kampus.ac.id", "password-salah");
    const auto unknown = login("nobody@kampus.ac.id", "password-budi");
    for (const auto* a : {&wrong, &unknown}) {
        EXPECT_EQ(a->status, 200);
        EXPECT_EQ(a->keys(), (std::vector<std::string>{"result", "message"})) << a->body;
        EXPECT_EQ(a->result(), "failed");
    }
    // The same text in both cases means the answer does not tell whether an e-mail is registered.
    EXPECT_EQ(wrong.message(), unknown.message());
    EXPECT_EQ(login("", "").result(), "failed");
}

TEST_P(AccountsHttpTest, QuotesInTheEmailAreOnlyData) {
    // The users table needs a row here: if the input became part of the SQL, a condition such as
    // '1'='1' would then have something to match.
    api_.registerAndLogin("o'brien@kampus.ac.id", "password-obrien", "obrien");
    const auto injected = login("x' OR '1'='1", "x' OR '1'='1");
    EXPECT_EQ(injected.result(), "failed");
    // The password is right, so only the characters after the address can make this login fail.
    EXPECT_EQ(login("o'brien@kampus.ac.id' --", "password-obrien").result(), "failed");
    EXPECT_EQ(login("o'brien@kampus.ac.id", "password-obrien").result(), "succes");
    const auto reg = api_.post(kRegister, {{"email", "x' OR '1'='1"},
                                           {"password", "12345678"},
                                           {"username", "x' OR '1'='1"},
                                           {"nip_nis", "1"},
                                           {"nama_lengkap", "x"}});
    EXPECT_EQ(reg.result(), "failed");
    // The exact message shows that the e-mail caused the refusal and not one of the other odd
    // fields.
    EXPECT_EQ(reg.message(), "E-mail address is not valid");
}

TEST_P(AccountsHttpTest, ReservedAndNonAsciiCharactersArriveIntact) {
    // The password holds a literal "%20" beside real form separators, a space and a plus; the last
    // two bytes are é in UTF-8.
    const std::string password = "p&ss=w rd+%20\xC3\xA9";
    // A hex escape runs on for as long as hex digits follow. The "m" after \x9C is not one, so the
    // literal needs no split there.
    const std::string name = "Ni Luh & Kadek = \xC3\x9Cmit \xE6\x9D\x8E";
    const auto reg = api_.post(kRegister, {{"email", "luh@kampus.ac.id"},
                                           {"password", password},
                                           {"username", "luh & kadek"},
                                           {"nip_nis", "A=1&B=2"},
                                           {"nama_lengkap", name}});
    ASSERT_EQ(reg.result(), "success") << reg.body;
    // The literal "%20" travels as "%2520" and one decoding restores it. A second decoding would
    // turn it into a space, and this login would then succeed.
    EXPECT_EQ(login("luh@kampus.ac.id", "p&ss=w rd+ \xC3\xA9").result(), "failed") << "%20 must not be decoded twice";
    const auto token = login("luh@kampus.ac.id", password);
    ASSERT_EQ(token.result(), "succes");
    const auto info = api_.post(kUserInfo, {{"token", token.text("token")}});
    EXPECT_EQ(info.text("nama_lengkap"), name);
    EXPECT_EQ(info.text("username"), "luh & kadek");
    EXPECT_EQ(info.text("nis_nip"), "A=1&B=2");
}

TEST_P(AccountsHttpTest, TokensExpireAfterThirtyDays) {
    const std::string token = api_.registerAndLogin("ani@kampus.ac.id", "password-ani");
    // One second short of 30 days, 2,591,999 seconds after the login, the token must still work.
    api_.clock().advance(24h * 30 - 1s);
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).result(), "succes");
    // Now exactly 2,592,000 seconds have passed and the token is already refused: the last valid
    // moment lies before the full thirty days.
    api_.clock().advance(1s);
    const auto info = api_.post(kUserInfo, {{"token", token}});
    EXPECT_EQ(info.result(), "failed");
    // A refusal carries no user fields at all, not even empty ones.
    EXPECT_EQ(info.keys(), (std::vector<std::string>{"result", "message"}));
    EXPECT_EQ(api_.post(kRole, {{"token", token}}).result(), "failed");
    EXPECT_EQ(api_.post(kAvatar, {{"token", token}, {"avatar_data", "{}"}}).result(), "failed");
    EXPECT_EQ(login("ani@kampus.ac.id", "password-ani").result(), "succes") << "a new login still works";
}

TEST_P(AccountsHttpTest, UnknownTokensAreRefused) {
    // A user with a live token exists, so a lookup that ignored the token would find somebody and
    // fail the test.
    api_.registerAndLogin("eko@kampus.ac.id", "password-eko");
    // The second token has the length of an issued one but was never given out; the last checks
    // that a very long value gets the ordinary refusal.
    for (const std::string& token : {std::string(), std::string(64, 'a'), std::string("' OR 1=1 --"),
                                     std::string(100000, 'f')}) {
        EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).result(), "failed");
        EXPECT_EQ(api_.post(kRole, {{"token", token}}).result(), "failed");
    }
}

TEST_P(AccountsHttpTest, AvatarMustBeAJsonObjectOfAtMostFourKiB) {
    const std::string token = api_.registerAndLogin("dewi@kampus.ac.id", "password-dewi");
    auto save = [&](const std::string& data) { return api_.post(kAvatar, {{"token", token}, {"avatar_data", data}}); };

    // An object padded to exactly 4096 bytes is the largest accepted.
    const std::string prefix = "{\"gender\":1,\"pad\":\"";
    // The prefix is 19 bytes and the closing quote and brace are 2, so 4075 x's bring the total to
    // 4096. One more x makes `over` 4097 bytes.
    const std::string exact = prefix + std::string(4096 - prefix.size() - 2, 'x') + "\"}";
    ASSERT_EQ(exact.size(), 4096u);
    const std::string over = prefix + std::string(4096 - prefix.size() - 1, 'x') + "\"}";

    struct Case {
        std::string data;
        const char* result;
    };
    // The first three are valid JSON but not objects, and the next two are not JSON. `exact` must
    // stay last, because the check after the loop expects it to be the stored avatar.
    const Case cases[] = {
        {"[1,2]", "failed"}, {"\"text\"", "failed"}, {"42", "failed"}, {"{not json", "failed"}, {"", "failed"},
        {over, "failed"},    {exact, "success"},
    };
    for (const auto& c : cases) EXPECT_EQ(save(c.data).result(), c.result) << c.data.substr(0, 40);
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).text("user_avatar"), exact) << "stored verbatim";

    // The uneven spacing is deliberate input: parsing the object and writing it out again would
    // change it, and the comparison below would notice.
    const std::string avatar = "{\"hair\":3, \"height\":1.05}";
    EXPECT_EQ(save(avatar).result(), "success");
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).text("user_avatar"), avatar);
    // The avatar was accepted just above, so only the unknown token can cause this refusal.
    EXPECT_EQ(api_.post(kAvatar, {{"token", "nope"}, {"avatar_data", avatar}}).result(), "failed");
}

TEST_P(AccountsHttpTest, FullNameChangesOnlyWithTheRightCredentials) {
    const std::string token = api_.registerAndLogin("rudi@kampus.ac.id", "password-rudi");
    // This endpoint takes the e-mail and password with each request instead of a token.
    auto change = [&](const std::string& email, const std::string& password, const std::string& name) {
        return api_.post(kFullName, {{"email", email}, {"password", password}, {"fullname", name}});
    };
    // Each of the three refusals has one thing wrong: the password, the e-mail, or a name made
    // only of spaces.
    EXPECT_EQ(change("rudi@kampus.ac.id", "wrong-password", "Hacked").result(), "failed");
    EXPECT_EQ(change("other@kampus.ac.id", "password-rudi", "Hacked").result(), "failed");
    EXPECT_EQ(change("rudi@kampus.ac.id", "password-rudi", "   ").result(), "failed");
    // "Test User" is the name registerAndLogin gives, so none of the refused requests changed it.
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).text("nama_lengkap"), "Test User");

    EXPECT_EQ(change("RUDI@kampus.ac.id", "password-rudi", "Rudi Hartono").result(), "success");
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).text("nama_lengkap"), "Rudi Hartono");
}

TEST_P(AccountsHttpTest, RestartKeepsAccountsAndSessions) {
    const std::string token = api_.registerAndLogin("tono@kampus.ac.id", "password-tono");
    // The database and the clock belong to the harness and outlive the server, so the token has
    // not aged. What the old server kept only in memory is gone.
    api_.restart();
    EXPECT_EQ(api_.post(kUserInfo, {{"token", token}}).result(), "succes");
    EXPECT_EQ(login("tono@kampus.ac.id", "password-tono").result(), "succes");
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountsHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
