// The login screen against a real kampus-api: registering, logging in, the remembered login,
// logging out and changing the full name, all through the scene's own buttons and fields.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "tests/entry/MenuSceneFixture.h"
#include "tests/support/ApiProcess.h"

namespace kampus {
namespace {

// Drives the registration, login and rename forms through their widgets against one API process
// shared by the whole suite, so the tests that create accounts use different user names. Each test
// gets its own scene fixture, which the constructor opens; two helpers fill in the forms and
// derive e-mail and full name from the user name, so expectations can compute them again. Answers
// arrive over later frames, so each step that talks to the API waits with waitIdle or waitFor
// before the test looks at widgets or stored preferences.
constexpr const char* kPassword = "sandi-rahasia";

class LoginFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { api = new test::ApiProcess({"--password-cost", "minimal"}); }
    static void TearDownTestSuite() { delete api; }
    static inline test::ApiProcess* api = nullptr;

    // The fixture member is initialised before this body runs, although it is declared further
    // down, so the scene already points at the API when it opens. A test that has to plant
    // preferences first opens the scene a second time.
    LoginFlowTest() { scene.open(); }

    static std::string email(const std::string& user) { return user + "@kampus.test"; }
    static std::string fullName(const std::string& user) { return "Nama " + user; }

    void registerThroughTheForm(const std::string& user) {
        scene.press("ShowRegisterButton");
        scene.type("tUsernameRegis", user);
        scene.type("tnipnis", "NIS-" + user);
        scene.type("tnamaLengkap", fullName(user));
        scene.type("tEmailRegis", email(user));
        scene.type("tPasswordRegis", kPassword);
        scene.type("tConfirmPasswordRegis", kPassword);
        // Submitting the last field sends the form without a button press. waitIdle watches the
        // loading animation, so it counts on that being switched on by the time Submit returns.
        scene.field("tConfirmPasswordRegis").Submit();
        ASSERT_TRUE(scene.waitIdle());
    }
    // Logs in from the login form; waits until the logged-in panel shows the full name.
    void loginThroughTheForm(const std::string& user, const std::string& fullname = "") {
        // Right after a registration the login panel is already up; the button is needed only when
        // coming from the start panel.
        if (!scene.shown(scene.login().panelLogin)) scene.press("ShowLoginButton");
        scene.type("tEmailLogin", email(user));
        scene.type("tPasswordLogin", kPassword);
        scene.press("LoginButton");
        // An account whose name does not follow the "Nama <user>" pattern passes its own, as the
        // markup test does.
        const std::string shown = fullname.empty() ? fullName(user) : fullname;
        ASSERT_TRUE(scene.waitFor([&] { return scene.login().tUsername->text == shown; }));
    }

    // Reads api while the test object is being built, which works because SetUpTestSuite runs
    // before the first test object exists.
    test::MenuSceneFixture scene{api->root()};
};

TEST_F(LoginFlowTest, RegisterLogInComeBackAndLogOut) {
    auto& ui = scene.login();
    EXPECT_TRUE(scene.shown(ui.panelInit)) << "a fresh installation starts on the start panel";
    registerThroughTheForm("sari");
    EXPECT_EQ(ui.tInfoLogin->text, "<color=green>Succesfull Register!</color>");
    EXPECT_TRUE(scene.shown(&ui.tInfoLogin->gameObject()));
    // The start panel and the login panel are up together at this point, so loginThroughTheForm
    // goes straight to the fields.
    EXPECT_TRUE(scene.shown(ui.panelInit));
    EXPECT_FALSE(scene.shown(ui.panelRegis));
    EXPECT_TRUE(scene.shown(ui.panelLogin));
    EXPECT_EQ(ui.tEmailLogin->text, email("sari")) << "the new account's e-mail waits in the login form";
    EXPECT_TRUE(ui.tPasswordLogin->focused) << "the password is what is typed next";

    // The capture begins after the registration, so the markers collected below come from the
    // login alone.
    Log::Capture log;
    loginThroughTheForm("sari");
    EXPECT_FALSE(scene.shown(ui.panelInit));
    EXPECT_FALSE(scene.shown(ui.panelLogin));
    EXPECT_TRUE(scene.shown(ui.panelAlreadyLogin));
    EXPECT_FALSE(scene.stored("token").empty());
    // stored() returns "<unset>" for a missing key, so this check and the next together demand an
    // id that was written and is not empty.
    EXPECT_NE(scene.stored("id"), "<unset>");
    EXPECT_FALSE(scene.stored("id").empty());
    const auto lines = log.lines();
    std::vector<std::string> markers;
    // Keeps order and repeats: a second "e3" would make five entries and fail the comparison.
    for (const auto& l : lines)
        if (l == "e3" || l == "e4" || l == "e5" || l == "e6") markers.push_back(l);
    EXPECT_EQ(markers, (std::vector<std::string>{"e3", "e4", "e5", "e6"}));

    // Back to the menu later: the remembered login goes straight to the logged-in panel.
    AuthManager* first = &scene.auth();
    // Opening again in the same engine keeps its preferences, so this start finds the token that
    // the login stored.
    scene.open();
    EXPECT_EQ(&scene.auth(), first) << "the first session service stays for the whole run";
    EXPECT_TRUE(scene.shown(scene.login().panelAlreadyLogin));
    EXPECT_FALSE(scene.shown(scene.login().panelInit));
    ASSERT_TRUE(scene.waitFor([&] { return scene.login().tUsername->text == fullName("sari"); }));

    scene.press("LogoutButton");
    // An empty string instead of "<unset>" shows that logging out blanks the keys and does not
    // delete them.
    EXPECT_EQ(scene.stored("token"), "");
    EXPECT_EQ(scene.stored("id"), "");
    EXPECT_TRUE(scene.shown(scene.login().panelInit));
    EXPECT_FALSE(scene.shown(scene.login().panelAlreadyLogin));
    EXPECT_EQ(scene.auth().fullname, fullName("sari")) << "the account fields stay until new information";
}

TEST_F(LoginFlowTest, ATokenTheApiNoLongerAcceptsIsForgotten) {
    // The constructor has already opened the scene without a token; only the open() below starts
    // with this one.
    scene.engine.prefs().SetString("token", "expired-token");
    scene.open();
    // The stored token alone brings up the logged-in panel. The start panel returns only once the
    // refusal has arrived, which is what the wait below covers.
    EXPECT_TRUE(scene.shown(scene.login().panelAlreadyLogin));
    EXPECT_FALSE(scene.shown(scene.login().panelInit));
    ASSERT_TRUE(scene.waitFor([&] { return scene.shown(scene.login().panelInit); }));
    EXPECT_FALSE(scene.shown(scene.login().panelAlreadyLogin));
    EXPECT_EQ(scene.stored("token"), "");
}

TEST_F(LoginFlowTest, ARefusedLoginShowsTheApisMessage) {
    std::string apiMessage;
    // Subscribed before the press, so the API's own wording is caught and the test need not repeat
    // it.
    scene.auth().onTokenResult.Subscribe([&](const auto& r) { apiMessage = r.message; });
    scene.press("ShowLoginButton");
    scene.type("tEmailLogin", "nobody@kampus.test");
    scene.type("tPasswordLogin", "salah-sekali");
    scene.press("LoginButton");
    ASSERT_TRUE(scene.waitIdle());
    // Without this guard two empty strings would compare equal below and prove nothing.
    ASSERT_FALSE(apiMessage.empty());
    EXPECT_EQ(scene.login().tInfoLogin->text, apiMessage);
    EXPECT_TRUE(scene.shown(scene.login().panelLogin));
    // A refused login leaves the key unwritten, unlike logging out, which leaves it empty.
    EXPECT_EQ(scene.stored("token"), "<unset>");
}

TEST_F(LoginFlowTest, ChangingTheFullName) {
    registerThroughTheForm("budi");
    loginThroughTheForm("budi");
    auto& rename = scene.rename();
    scene.press("ChangeNameButton");
    ASSERT_TRUE(scene.shown(rename.changepanel));

    scene.type("tEmailChangeFullname", email("budi"));
    scene.type("tPasswordChangeFullname", "bukan-sandinya");
    scene.type("tnamalengkapChangeFullname", "Budi Baru");
    scene.press("ChangeFullnameButton");
    ASSERT_TRUE(scene.waitIdle());
    EXPECT_EQ(rename.tInfoChangeFullname->text, "Password Salah!");
    EXPECT_TRUE(scene.shown(rename.changepanel));
    EXPECT_FALSE(scene.shown(rename.okepanel));

    // Only the password is typed again: the e-mail and the new name have to survive the refusal in
    // their fields.
    scene.type("tPasswordChangeFullname", kPassword);
    scene.field("tnamalengkapChangeFullname").Submit();
    ASSERT_TRUE(scene.waitIdle());
    EXPECT_FALSE(scene.shown(rename.changepanel));
    EXPECT_TRUE(scene.shown(rename.okepanel));
    EXPECT_EQ(ui::shownText(*rename.okedesc), "Nama Lengkap Diganti Ke\nBudi Baru");
    EXPECT_EQ(scene.auth().fullname, fullName("budi")) << "the new name shows after the next user information";

    // Opening the scene again with the remembered login fetches the user information anew, and the
    // new name comes with it.
    scene.open();
    EXPECT_TRUE(scene.waitFor([&] { return scene.login().tUsername->text == "Budi Baru"; }));
}

TEST_F(LoginFlowTest, FullNamesShowAsTypedNeverAsMarkup) {
    const std::string typed = "<b>Sari</b> <color=red>Dosen</color><br>";
    // Adding the account by command keeps the registration form out of this test; the result 0
    // means the command succeeded.
    ASSERT_EQ(api->runCommand({"user", "add", "--email", email("wulan"), "--password", kPassword, "--username", "wulan",
                               "--fullname", typed, "--role", "Murid", "--password-cost", "minimal"}),
              0);
    // The wait inside compares the widget's raw text and the line below what a reader sees; both
    // must equal the typed name.
    loginThroughTheForm("wulan", typed);
    EXPECT_EQ(ui::shownText(*scene.login().tUsername), typed);

    // Begins with a closing noparse tag: if the name were merely wrapped in noparse, the wrapping
    // would end here and the colour tag would take effect.
    const std::string renamed = "</noparse><color=green>Sari</color>";
    scene.press("ChangeNameButton");
    scene.type("tEmailChangeFullname", email("wulan"));
    scene.type("tPasswordChangeFullname", kPassword);
    scene.type("tnamalengkapChangeFullname", renamed);
    scene.press("ChangeFullnameButton");
    ASSERT_TRUE(scene.waitIdle());
    EXPECT_EQ(ui::shownText(*scene.rename().okedesc), "Nama Lengkap Diganti Ke\n" + renamed);
}

}  // namespace
}  // namespace kampus
