// A new user's road through the real scenes, headless, against a real kampus-api: register, log in,
// reach the main menu, dress an avatar, enter "Buanamain" through "LoaderScene"; the account then
// holds the avatar that was dressed.
#include <gtest/gtest.h>

#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/AuthManager.h"
#include "core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Avatar.h"
#include "scenes/SceneBuilders.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/Pump.h"

namespace kampus {
namespace {

class EntryJourney : public ::testing::Test {
protected:
    // The order matters: the API's address is in the environment before the settings are reloaded,
    // and the scenes are registered before one is loaded by name.
    void SetUp() override {
        setenv("KAMPUS_API_ROOT", api.root().c_str(), 1);
        Settings::reload("");
        scenes::registerAll();
        engine.scenes().LoadSceneNow("Menu Utama");
        engine.Frame(0.016);
    }
    // The environment belongs to the whole process, so the address of a server that is about to
    // stop must not reach the next test.
    void TearDown() override { unsetenv("KAMPUS_API_ROOT"); }

    // Throws because the ASSERT macros need a function returning void; GoogleTest reports the
    // exception as a failure of the test. A wait condition that may run before the widget exists
    // must therefore ask shown() first.
    template <class T>
    T& widget(const std::string& name) {
        GameObject* o = engine.Find(name);
        if (!o) throw std::runtime_error("not on screen: " + name);
        T* w = o->GetComponent<T>();
        if (!w) throw std::runtime_error("not a widget of that kind: " + name);
        return *w;
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on with its
    // next line. The frame after the click gives the engine one step to act on it before the
    // caller looks at the result.
    void click(const std::string& button) {
        ASSERT_TRUE(widget<ui::Button>(button).Click()) << button;
        engine.Frame(0.016);
    }
    void type(const std::string& field, const std::string& text) { widget<ui::InputField>(field).SetTextFromUser(text); }
    bool waitFor(const std::function<bool()>& condition) { return test::pumpUntil(engine, condition); }
    bool shown(const std::string& name) { return engine.Find(name) != nullptr; }

    // Members are destroyed in reverse order: the engine goes first, then the directory it was
    // configured with, and the API process last.
    test::ApiProcess api{{"--password-cost", "minimal"}};
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_F(EntryJourney, RegisterLoginDressAndEnterTheWorld) {
    ASSERT_TRUE(shown("ShowRegisterButton")) << "a new user starts on the start panel";
    click("ShowRegisterButton");
    type("tUsernameRegis", "wayan");
    type("tnipnis", "2201001");
    type("tnamaLengkap", "Wayan Sudarsana");
    type("tEmailRegis", "wayan@kampus.test");
    type("tPasswordRegis", "rahasia-wayan");
    type("tConfirmPasswordRegis", "rahasia-wayan");
    click("RegisterButton");
    ASSERT_TRUE(waitFor([&] { return shown("LoginButton") && !shown("RegisterButton"); }));

    type("tEmailLogin", "wayan@kampus.test");
    type("tPasswordLogin", "rahasia-wayan");
    click("LoginButton");
    ASSERT_TRUE(waitFor([&] {
        return shown("tUsername") && widget<ui::Text>("tUsername").text == "Wayan Sudarsana";
    }));
    const std::string token = engine.prefs().GetString("token");
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(engine.prefs().GetString("id").empty());

    click("AccountAvatarButton");
    ASSERT_EQ(engine.scenes().activeSceneName(), "CharacterCustomisations2");
    engine.Frame(0.016);
    click("Hair Next");
    click("Shirt Next");
    click("Shirt Next");
    click("Gender Button");
    click("Preview Button");
    click("Enter Button");
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    // The encoded text is kept as it stands, because the account's copy is later compared with it
    // as a string; decoding serves to check a single field.
    const std::string dressed = engine.prefs().GetString("PlayerAvatarData");
    const auto record = record::decode<protocol::PlayerAvatarData>(dressed);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Gender, 1) << "the switch to the female body was kept";

    engine.Advance(3.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Buanamain");

    // The account now carries the dressed avatar.
    ASSERT_NE(AuthManager::instance.get(), nullptr);
    protocol::UserInfo info;
    AuthManager::instance->onGetUserInfoResult.Subscribe([&](const protocol::UserInfo& i) { info = i; });
    // The save may reach the account after the first question, so the condition asks again until
    // the answer carries the dressed look. A missing or inactive LoadingAnim is taken as idle;
    // while it is active no new request is started, so the polls do not pile up requests.
    ASSERT_TRUE(waitFor([&] {
        if (info.user_avatar == dressed) return true;
        if (!AuthManager::instance->LoadingAnim || !AuthManager::instance->LoadingAnim->activeSelf())
            AuthManager::instance->GetUserInfo(token);
        return false;
    }));
    // Compared letter for letter with the API's own spelling, which has a single s at the end.
    EXPECT_EQ(info.result, "succes");
}

TEST_F(EntryJourney, ReturningUserGoesStraightThroughWithTheRememberedLogin) {
    ASSERT_EQ(api.runCommand({"user", "add", "--email", "dosen@kampus.test", "--password", "rahasia-dosen", "--username",
                              "dosen", "--fullname", "Ibu Dosen", "--role", "Dosen", "--password-cost", "minimal"}),
              0);
    click("ShowLoginButton");
    type("tEmailLogin", "dosen@kampus.test");
    type("tPasswordLogin", "rahasia-dosen");
    click("LoginButton");
    ASSERT_TRUE(waitFor([&] { return shown("tUsername") && widget<ui::Text>("tUsername").text == "Ibu Dosen"; }));

    // The next start of the program (same stored values) shows the logged-in panel at once.
    engine.scenes().LoadSceneNow("Menu Utama");
    engine.Frame(0.016);
    // One frame has to be enough for the panel, so the buttons are checked without waiting; the
    // name may come with a later answer and is waited for.
    EXPECT_TRUE(shown("LogoutButton"));
    EXPECT_FALSE(shown("ShowLoginButton"));
    ASSERT_TRUE(waitFor([&] { return widget<ui::Text>("tUsername").text == "Ibu Dosen"; }));
}

// The session service's answers belong to it: a user who moves on before the user information
// arrives still ends up with the account's id, name and look, and no indicator left on.
struct LeaveEarlyCase {
    const char* name;
    bool remembered;  // start with a stored token instead of logging in
    const char* leaveBy;
    const char* landsIn;
};
void PrintTo(const LeaveEarlyCase& c, std::ostream* os) { *os << c.name; }

class LeaveBeforeUserInformation : public EntryJourney, public ::testing::WithParamInterface<LeaveEarlyCase> {};

// Control runs in three steps: reach the point where the user information is being asked for and
// the API is frozen, leave the menu, then resume the API and wait for the answer to be stored.
// After a fresh login the token callback does the freezing; in the remembered case the test does
// it before loading the menu again.
TEST_P(LeaveBeforeUserInformation, TheAnswerStillReachesTheSessionService) {
    const LeaveEarlyCase& c = GetParam();
    ASSERT_EQ(api.runCommand({"user", "add", "--email", "kadek@kampus.test", "--password", "rahasia-kadek", "--username",
                              "kadek", "--fullname", "Kadek Ayu", "--role", "Murid", "--password-cost", "minimal"}),
              0);
    // The API is frozen from the moment the user information is asked for until the user has left,
    // so the answer comes late however fast the machine.
    bool paused = false;
    const auto handle = AuthManager::instance->onTokenResult.Subscribe([&](const auto&) {
        // The comma joins both actions under the one condition. In the remembered case the first
        // login has to run to its end, so nothing is frozen here.
        if (!c.remembered) api.pause(), paused = true;  // the request goes out at the next poll
    });
    click("ShowLoginButton");
    type("tEmailLogin", "kadek@kampus.test");
    type("tPasswordLogin", "rahasia-kadek");
    click("LoginButton");
    if (c.remembered) {
        // The first login must be fully over, with the id stored and the indicator off, before its
        // traces are wiped; a late answer could otherwise refill them.
        ASSERT_TRUE(waitFor([&] { return !engine.prefs().GetString("id").empty(); }));
        ASSERT_TRUE(waitFor([&] { return !AuthManager::instance->LoadingAnim->activeSelf(); }));
        // With id and name emptied and the token left in place, seeing them again proves that the
        // second start's answer was handled.
        engine.prefs().SetString("id", "");
        AuthManager::instance->fullname.clear();
        api.pause(), paused = true;
        engine.scenes().LoadSceneNow("Menu Utama");  // the next start of the program
        engine.Frame(0.016);
    } else {
        ASSERT_TRUE(waitFor([&] { return shown("LogoutButton"); })) << "the login answer arrived";
    }
    // The handler refers to locals of this test, and its work is done once the API is paused.
    AuthManager::instance->onTokenResult.Unsubscribe(handle);
    ASSERT_TRUE(paused);
    // Guards the premise: an id already stored would mean that the answer came before the user
    // left.
    ASSERT_TRUE(engine.prefs().GetString("id").empty()) << "the user information is still on its way";
    click(c.leaveBy);
    ASSERT_EQ(engine.scenes().activeSceneName(), c.landsIn);
    api.resume();

    // The id is the signal waited for; name, guest flag and indicator are then read without
    // further waiting, so they have to be right by the same time.
    ASSERT_TRUE(waitFor([&] { return !engine.prefs().GetString("id").empty(); }));
    EXPECT_EQ(AuthManager::instance->fullname, "Kadek Ayu");
    EXPECT_FALSE(AuthManager::instance->isGuest);
    EXPECT_FALSE(AuthManager::instance->LoadingAnim->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveBeforeUserInformation,
    ::testing::Values(LeaveEarlyCase{"fresh_login_then_enter", false, "EnterWorldButton", "LoaderScene"},
                      LeaveEarlyCase{"remembered_then_enter", true, "EnterWorldButton", "LoaderScene"},
                      LeaveEarlyCase{"remembered_then_avatar", true, "AccountAvatarButton", "CharacterCustomisations2"}),
    [](const auto& info) { return std::string(info.param.name); });

// One machine shared by two people: the look the world shows follows whoever is logged in.
class SharedMachine : public EntryJourney {
protected:
    // logIn and saveLookOnAnotherMachine build the email and password from user by the same
    // pattern, so the three helpers have to change together.
    void addUser(const std::string& user, const std::string& fullname) {
        ASSERT_EQ(api.runCommand({"user", "add", "--email", user + "@kampus.test", "--password", "rahasia-" + user,
                                  "--username", user, "--fullname", fullname, "--role", "Murid", "--password-cost",
                                  "minimal"}),
                  0);
    }
    // Saves a look to an account as another machine would have done.
    void saveLookOnAnotherMachine(const std::string& user, const std::string& lookText) {
        // Talks to the API directly, past the engine, so the look lands in the account while the
        // values stored on this machine stay as they were.
        httplib::Client http("127.0.0.1", api.port());
        auto login = http.Post("/play/api/token.php",
                               httplib::Params{{"email", user + "@kampus.test"}, {"password", "rahasia-" + user}});
        ASSERT_TRUE(login && login->status == 200);
        const std::string token = nlohmann::json::parse(login->body).value("token", "");
        auto saved = http.Post("/play/api/saveavatar.php", {{"Authorization", "Bearer " + token}},
                               httplib::Params{{"token", token}, {"avatar_data", lookText}});
        ASSERT_TRUE(saved && saved->status == 200);
    }
    void logIn(const std::string& user, const std::string& fullname) {
        click("ShowLoginButton");
        type("tEmailLogin", user + "@kampus.test");
        type("tPasswordLogin", "rahasia-" + user);
        click("LoginButton");
        // Waits for the name of this very user, so a label left from the previous one does not
        // pass, and for the id as well, so the next step starts with the account stored.
        ASSERT_TRUE(waitFor([&] {
            return shown("tUsername") && widget<ui::Text>("tUsername").text == fullname &&
                   !engine.prefs().GetString("id").empty();
        }));
    }
    // Dresses on the avatar screen, enters the world, comes back to the menu and logs out; returns
    // the look the world was given.
    std::string dressEnterAndLogOut() {
        click("AccountAvatarButton");
        engine.Frame(0.016);
        click("Hair Next");
        click("Skin Next");
        click("Gender Button");
        click("Preview Button");
        click("Enter Button");
        // Read before logging out, because the logout removes this key. The function returns a
        // value, so the scene check below is an EXPECT, and a failure there does not stop the way
        // to the logout.
        const std::string dressed = engine.prefs().GetString("PlayerAvatarData");
        engine.Advance(3.1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "Buanamain");
        engine.scenes().LoadSceneNow("Menu Utama");
        engine.Frame(0.016);
        click("LogoutButton");
        return dressed;
    }
};

struct NextUserCase {
    const char* name;
    bool hasStoredLook;
};
void PrintTo(const NextUserCase& c, std::ostream* os) { *os << c.name; }

class NextUserOnTheMachine : public SharedMachine, public ::testing::WithParamInterface<NextUserCase> {};

// The first user dresses, enters and logs out, then the second logs in and enters at once. The
// stored look must come from the second account, and with none there the key must stay absent
// instead of holding the first user's text.
TEST_P(NextUserOnTheMachine, WearsTheirOwnLookWithoutOpeningTheAvatarScreen) {
    protocol::PlayerAvatarData bLook;
    bLook.Hair = 3;
    bLook.Shirt = 2;
    bLook.SkinColor = 1;
    const std::string bText = record::encode(bLook);
    addUser("ayu", "Ayu Lestari");
    addUser("bayu", "Bayu Nugroho");
    if (GetParam().hasStoredLook) saveLookOnAnotherMachine("bayu", bText);

    logIn("ayu", "Ayu Lestari");
    const std::string aText = dressEnterAndLogOut();
    ASSERT_FALSE(aText.empty());
    EXPECT_FALSE(engine.prefs().HasKey("PlayerAvatarData")) << "logging out forgets the account's look";

    logIn("bayu", "Bayu Nugroho");
    click("EnterWorldButton");
    ASSERT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    if (GetParam().hasStoredLook)
        EXPECT_EQ(engine.prefs().GetString("PlayerAvatarData"), bText);
    else
        EXPECT_FALSE(engine.prefs().HasKey("PlayerAvatarData")) << "the world's default look, not Ayu's";
}

INSTANTIATE_TEST_SUITE_P(Accounts, NextUserOnTheMachine,
                         ::testing::Values(NextUserCase{"with_a_stored_look", true},
                                           NextUserCase{"without_a_look", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two keys are in play: the guest's look lies under PlayerAvatarDataGuest, and the world is given
// PlayerAvatarData. Logging out must clear the second and leave the first, so that entering as a
// guest can bring the guest look back.
TEST_F(SharedMachine, AGuestAfterALogoutStartsFromTheGuestLook) {
    protocol::PlayerAvatarData guestLook;
    guestLook.Head = 2;
    guestLook.Gender = 1;
    engine.prefs().SetString("PlayerAvatarDataGuest", record::encode(guestLook));  // an earlier guest's visit
    addUser("ayu", "Ayu Lestari");
    logIn("ayu", "Ayu Lestari");
    dressEnterAndLogOut();

    click("GuestButton");
    click("GuestEnterButton");
    ASSERT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    EXPECT_EQ(engine.prefs().GetString("PlayerAvatarData"), record::encode(guestLook));
}

TEST_F(SharedMachine, TheSameAccountKeepsTheLookItDressedOnThisMachine) {
    addUser("ayu", "Ayu Lestari");
    logIn("ayu", "Ayu Lestari");
    click("AccountAvatarButton");
    engine.Frame(0.016);
    click("Skin Next");
    click("Preview Button");
    click("Enter Button");
    const std::string dressed = engine.prefs().GetString("PlayerAvatarData");
    // Back on the avatar screen in the same run, the screen opens with the skin just dressed.
    engine.scenes().LoadSceneNow("CharacterCustomisations2");
    engine.Frame(0.016);
    engine.Frame(0.016);
    const std::string skin = widget<ui::Text>("Skin Value").text;
    // rfind with start 0 tests for a prefix. One click on Skin Next must show as 2, with two
    // spaces before the number; what follows the slash is left open.
    EXPECT_EQ(skin.rfind("Skin  2 /", 0), 0u) << skin;

    // The next start of the program: the remembered login fetches the user information again.
    engine.scenes().LoadSceneNow("Menu Utama");
    engine.Frame(0.016);
    // The name shows who is logged in and the inactive indicator that the fetch has ended, so the
    // account's answer has had its chance to change the stored look before the world is entered.
    ASSERT_TRUE(waitFor([&] {
        return widget<ui::Text>("tUsername").text == "Ayu Lestari" && !AuthManager::instance->LoadingAnim->activeSelf();
    }));
    click("EnterWorldButton");
    EXPECT_EQ(engine.prefs().GetString("PlayerAvatarData"), dressed);
}

}  // namespace
}  // namespace kampus
