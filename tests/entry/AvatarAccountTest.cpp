/*
 * Takes a new account through the avatar screen against a real kampus-api process: with no look
 * stored the screen opens on the default, entering saves that look to the account, and a second
 * visit shows it again. The API process is shared by the suite, while each test has its own screen
 * and engine. Requests complete as the engine is pumped, so a step that needs an answer waits for
 * it first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/http/HttpClient.h"
#include "tests/entry/AvatarScreenFixture.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/Pump.h"

namespace kampus {
namespace {

using protocol::PlayerAvatarData;
using test::defaultAvatar;

class AvatarAccount : public ::testing::Test {
protected:
    static void SetUpTestSuite() { api = new test::ApiProcess({"--password-cost", "minimal"}); }
    static void TearDownTestSuite() { delete api; }
    static inline test::ApiProcess* api = nullptr;

    // Takes the hidden loading animation as the sign that the request has been answered.
    bool waitIdle() {
        return test::pumpUntil(s.engine, [&] { return !s.auth->LoadingAnim->activeSelf(); });
    }
    // Registers and logs in as the login screen does: the token is stored, the user information fetched.
    std::string loginNewAccount(const std::string& name, const std::string& fullName) {
        // Both stay empty if no answer comes; value_or then supplies a default response, so an
        // empty optional is not read.
        std::optional<protocol::ServerResponds> registered;
        std::optional<protocol::TokenResponse> token;
        s.auth->onUserRegister.Subscribe([&](const protocol::ServerResponds& r) { registered = r; });
        s.auth->onTokenResult.Subscribe([&](const protocol::TokenResponse& r) { token = r; });
        s.auth->Register(name + "@kampus.test", "sandi-rahasia", name, "NIS-" + name, fullName);
        EXPECT_TRUE(waitIdle());
        EXPECT_EQ(registered.value_or(protocol::ServerResponds{}).result, "success");
        s.auth->GetLoginToken(name + "@kampus.test", "sandi-rahasia");
        EXPECT_TRUE(waitIdle());
        const std::string t = token.value_or(protocol::TokenResponse{}).token;
        s.engine.prefs().SetString("token", t);
        s.auth->GetUserInfo(t);
        EXPECT_TRUE(waitIdle());
        return t;
    }

    test::AvatarScreen s;
};

TEST_F(AvatarAccount, AnAccountWithoutALookOpensTheDefaultAndEnteringSavesIt) {
    test::StubScene loader("LoaderScene");
    s.makeSession(false, api->root());
    const std::string token = loginNewAccount("rina", "Rina Wulandari");
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(s.auth->avatar_data, "") << "a new account has no stored look";

    s.openScreen();
    EXPECT_EQ(s.manager->data, defaultAvatar());
    EXPECT_EQ(s.manager->nameTag->text, "Rina Wulandari");
    const std::string defaultText = record::encode(defaultAvatar());

    s.manager->EnterKavaloka();
    EXPECT_EQ(s.stored("PlayerAvatarData"), defaultText);
    EXPECT_EQ(s.stored("PlayerAvatarDataGuest"), "<absent>");
    auto& http = s.engine.service<HttpClient>();
    // Saving goes on after EnterKavaloka() returns; fetching the account before the request ends
    // could still bring back the old state.
    ASSERT_TRUE(test::pumpUntil(s.engine, [&] { return http.inFlight() == 0; }));

    s.auth->GetUserInfo(token);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(s.auth->avatar_data, defaultText);

    // Next visit: the account's look wins over the scene's default and over any device copy.
    s.engine.prefs().SetString("PlayerAvatarDataGuest", R"({"Hair":6,"Gender":1})");
    // Hair 6 stands both in the device copy and in this scene default, so the checks below can
    // notice if either one is preferred to the account's look.
    PlayerAvatarData otherDefault;
    otherDefault.Hair = 6;
    s.openScreen(otherDefault);
    EXPECT_EQ(s.manager->data, defaultAvatar());
    EXPECT_EQ(s.male().hairIndex(), defaultAvatar().Hair);
}

}  // namespace
}  // namespace kampus
