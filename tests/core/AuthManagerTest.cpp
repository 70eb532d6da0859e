/*
 * Drives the session service through a real engine, first against a live API process and then
 * against fake or closed endpoints. Requests are answered later, so a test makes a call, pumps
 * frames until the loading indicator hides, and then reads the answer that a subscribed event left
 * in the client. A refusal by the API still arrives as an event, while a failed transfer or an
 * unreadable answer leaves only a log line. The API process is shared by its whole suite, whereas
 * engine, preferences and client are new for each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/AuthManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"

namespace kampus {
namespace {

using protocol::ServerResponds;
using protocol::TokenResponse;
using protocol::UserInfo;

// A client engine with the session service pointed at `root`, and the answers its events carried.
struct Client {
    explicit Client(const std::string& root) {
        // The service gets its addresses and its indicator before the first frame runs, so nothing
        // in that frame finds them unset.
        auto& go = engine.CreateObject("AuthManager");
        auth = &go.AddComponent<AuthManager>();
        auth->domainSetting = DomainSetting::forRoots({root, root, root});
        auth->LoadingAnim = &go.AddChild("LoadingAnim");
        auth->LoadingAnim->SetActive(false);
        engine.Frame(0);
        // The handlers capture this, so a Client has to stay at the address where it was built; a
        // copy would leave them writing into the old object.
        auth->onTokenResult.Subscribe([this](const TokenResponse& r) { token = r; });
        auth->onGetUserInfoResult.Subscribe([this](const UserInfo& r) { info = r; });
        auth->onUserRegister.Subscribe([this](const ServerResponds& r) { registered = r; });
        auth->onUserChangefullname.Subscribe([this](const ServerResponds& r) { renamed = r; });
    }
    // The hidden indicator is the only sign of completion used here, so this suits calls that show
    // it. SaveAvatar does not, and its test has to poll in another way.
    bool waitIdle() {
        return test::pumpUntil(engine, [&] { return !auth->LoadingAnim->activeSelf(); });
    }
    // The directory is declared before the engine because the engine's initializer uses it.
    // Destruction runs in reverse, so the directory also outlives the engine.
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    AuthManager* auth = nullptr;
    // An empty optional means the event has not fired, which is different from an answer whose
    // result is "failed".
    std::optional<TokenResponse> token;
    std::optional<UserInfo> info;
    std::optional<ServerResponds> registered, renamed;
};

// Accounts live in the shared process and outlast a single test, so each test that registers one
// uses its own name.
class AuthAgainstApi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { api = new test::ApiProcess({"--password-cost", "minimal"}); }
    static void TearDownTestSuite() { delete api; }
    static inline test::ApiProcess* api = nullptr;
    Client client{api->root()};

    // Registers a fresh account and logs it in; returns the token.
    std::string registerAndLogin(const std::string& name) {
        const std::string email = name + "@kampus.test";
        client.auth->Register(email, "sandi-rahasia", name, "NIS-" + name, "Nama " + name);
        EXPECT_TRUE(client.waitIdle());
        EXPECT_EQ(client.registered.value_or(ServerResponds{}).result, "success");
        client.auth->GetLoginToken(email, "sandi-rahasia");
        EXPECT_TRUE(client.waitIdle());
        // Login answers with "succes" and registration with "success"; the spellings belong to
        // different answers and must not be unified here.
        EXPECT_EQ(client.token.value_or(TokenResponse{}).result, "succes");
        return client.token.value_or(TokenResponse{}).token;
    }
};

TEST_F(AuthAgainstApi, RegisterLoginAndUserInformationStoredInOrder) {
    const std::string token = registerAndLogin("sari");
    ASSERT_FALSE(token.empty());
    // Set to true first, so the later check shows that the answer cleared it.
    client.auth->isGuest = true;
    client.auth->GetUserInfo(token);
    // No frame has been pumped yet, so GetUserInfo has to show the indicator before it returns.
    EXPECT_TRUE(client.auth->LoadingAnim->activeSelf()) << "the indicator shows while the call runs";
    ASSERT_TRUE(client.waitIdle());
    ASSERT_TRUE(client.info);
    EXPECT_EQ(client.info->result, "succes");
    EXPECT_EQ(client.info->nama_lengkap, "Nama sari");
    EXPECT_EQ(client.info->nis_nip, "NIS-sari");
    EXPECT_EQ(client.auth->fullname, "Nama sari");
    EXPECT_EQ(client.auth->username, "sari");
    EXPECT_EQ(client.auth->avatar_data, "");
    EXPECT_FALSE(client.auth->isGuest);
    EXPECT_EQ(client.engine.prefs().GetString("id"), client.info->id);
    // Without this check, the comparison above would also pass if both ids were empty.
    EXPECT_FALSE(client.info->id.empty());
}

TEST_F(AuthAgainstApi, FailedUserInformationStillClearsGuestAndStoresEmptyId) {
    // The old id and the "unset" fallback separate three outcomes: "99" means the id was left
    // alone, "unset" that the key was removed, and an empty string that an empty id was stored.
    client.engine.prefs().SetString("id", "99");
    client.auth->isGuest = true;
    client.auth->GetUserInfo("not-a-token");
    ASSERT_TRUE(client.waitIdle());
    ASSERT_TRUE(client.info);
    EXPECT_EQ(client.info->result, "failed");
    EXPECT_FALSE(client.auth->isGuest);
    EXPECT_EQ(client.engine.prefs().GetString("id", "unset"), "");
}

TEST_F(AuthAgainstApi, RefusedLoginIsPassedOnUnchanged) {
    client.auth->GetLoginToken("nobody@kampus.test", "whatever-password");
    ASSERT_TRUE(client.waitIdle());
    // A refusal must still raise the event, unlike the transport failures tested further down.
    ASSERT_TRUE(client.token);
    EXPECT_EQ(client.token->result, "failed");
    EXPECT_FALSE(client.token->message.empty());
}

TEST_F(AuthAgainstApi, NameChangeAndAvatarSaveReachTheAccount) {
    const std::string token = registerAndLogin("budi");
    // The refused change comes first. The stored answer is not reset in between, so its move from
    // "failed" to "success" proves that the second answer arrived.
    client.auth->ChangeFullname("budi@kampus.test", "wrong-password", "Budi Baru");
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.renamed.value_or(ServerResponds{}).result, "failed");
    client.auth->ChangeFullname("budi@kampus.test", "sandi-rahasia", "Budi Baru");
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.renamed.value_or(ServerResponds{}).result, "success");

    const std::string avatar = R"({"Head":1,"Hair":2,"Gender":1})";
    client.engine.prefs().SetString("token", token);
    client.auth->SaveAvatar(avatar, token);
    EXPECT_FALSE(client.auth->LoadingAnim->activeSelf()) << "the avatar save shows no indicator";
    // Emptied so that only an answer fetched after the save can end the wait.
    client.info.reset();
    // The save has no answer to wait for; the user information fetched after it sees it.
    ASSERT_TRUE(test::pumpUntil(client.engine, [&] {
        // A hidden indicator means no fetch is running, so the last answer is either the wanted
        // one or a new fetch starts. This keeps one fetch at a time while the save makes its way
        // to the account.
        if (!client.auth->LoadingAnim->activeSelf()) {
            if (client.info && client.info->user_avatar == avatar) return true;
            client.auth->GetUserInfo(token);
        }
        return false;
    }));
    EXPECT_EQ(client.auth->fullname, "Budi Baru");
    EXPECT_EQ(client.auth->avatar_data, avatar);
}

// The check is static and no AuthManager is created here: the stored token alone decides, and an
// empty one counts the same as none.
TEST(AuthManagerTest, RememberedLoginNeedsANonEmptyToken) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    EXPECT_FALSE(AuthManager::CheckIsSaveLoginInfo());
    engine.prefs().SetString("token", "");
    EXPECT_FALSE(AuthManager::CheckIsSaveLoginInfo());
    engine.prefs().SetString("token", "abc");
    EXPECT_TRUE(AuthManager::CheckIsSaveLoginInfo());
}

TEST(AuthManagerTest, SecondInstanceDestroysItselfAndTheFirstKeepsItsState) {
    Client client("http://127.0.0.1:1/");
    client.auth->fullname = "Tetap";
    int calls = 0;
    // This counter joins the handler that Client already added; a count of exactly one shows that
    // the duplicate neither removed nor doubled it.
    client.auth->onTokenResult.Subscribe([&](const TokenResponse&) { ++calls; });

    auto& second = client.engine.CreateObject("AuthManager (2)");
    second.AddComponent<AuthManager>();
    // Two frames give the duplicate time to start and its destruction time to take effect before
    // the lookup by name.
    client.engine.Frame(0);
    client.engine.Frame(0);
    EXPECT_EQ(client.engine.Find("AuthManager (2)"), nullptr);
    ASSERT_EQ(AuthManager::instance.get(), client.auth);
    EXPECT_EQ(client.auth->fullname, "Tetap");
    client.auth->onTokenResult.Invoke(TokenResponse{});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(client.auth->gameObject().survivesSceneLoad());
}

// Each failure of the transport or the answer: one log line "Error…", the indicator hidden, no event.
TEST(AuthManagerTest, FailuresLogOneLineAndHideTheIndicator) {
    // The body is a valid success answer, so the status alone must make the call fail.
    test::FakeHttpServer status500(500, R"({"result":"succes"})");
    test::FakeHttpServer notJson(200, "<html>oops</html>", "text/html");
    // Valid JSON with status 200, but result is a number where text is expected, so the failure
    // has to come from reading the fields.
    test::FakeHttpServer wrongType(200, R"({"result":1,"token":"x"})");
    const int closedPort = test::freePort();
    const std::string roots[] = {"http://127.0.0.1:" + std::to_string(closedPort) + "/", status500.root(),
                                 notJson.root(), wrongType.root()};
    for (const auto& root : roots) {
        Client client(root);
        // Capture starts after the client is built, so lines logged during its startup do not
        // enter the count of one.
        Log::Capture log;
        client.auth->GetLoginToken("a@b.c", "password1");
        ASSERT_TRUE(client.waitIdle()) << root;
        EXPECT_FALSE(client.token) << root;
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << root;
        // rfind with position 0 can match only at the start of the line, so this is a "starts
        // with" test.
        EXPECT_EQ(lines[0].rfind("Error", 0), 0u) << lines[0];
    }
}

// A save started by a screen belongs to the session service: the screen may be gone (the user entered
// the world) when the failure arrives, and its "Error" line is still written.
TEST(AuthManagerTest, AFailedAvatarSaveIsLoggedAfterTheScreenThatAskedHasGone) {
    test::FakeHttpServer failing(500, "{}");
    Client client(failing.root());
    auto& screen = client.engine.CreateObject("AvatarScreen");
    auto& enter = screen.AddComponent<ui::Button>();
    enter.onClick.Subscribe([&] { client.auth->SaveAvatar(R"({"Head":1})", "a-token"); }, enter.lifetime());
    client.engine.Frame(0);
    Log::Capture log;
    ASSERT_TRUE(enter.Click());
    // The screen is destroyed before any further frame runs, so the failure is handled only after
    // the button and its subscription are gone.
    screen.Destroy();
    client.engine.Frame(0);
    ASSERT_EQ(client.engine.Find("AvatarScreen"), nullptr);
    EXPECT_TRUE(test::pumpUntil(client.engine, [&] { return log.count("Error") > 0; }));
}

}  // namespace
}  // namespace kampus
