// The login screen's own checks and the answers it refuses, against a fixed fake API.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/entry/MenuSceneFixture.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus {
namespace {

// Opens the menu scene against a fake API that gives one fixed answer to all requests. The tests
// press buttons and type into fields by object name, then look at a form's status line and at the
// number of requests that arrived.
class LoginChecksTest : public ::testing::Test {
protected:
    // The default answer is a refusal with its own message, so a form that does get sent can be
    // told from one stopped by the screen's checks. A derived fixture passes another answer.
    explicit LoginChecksTest(int status = 200, std::string body = R"({"result":"failed","message":"Ditolak server"})")
        : api(status, std::move(body)), scene(api.root()) {
        scene.open();
    }
    // Nothing reached the API: no call started and none arrived after a few frames.
    void expectNothingSent() {
        // The loading animation stands for a running call. The frames and waits after it give a
        // call that started anyway the time to reach the server and be counted.
        EXPECT_FALSE(scene.auth().LoadingAnim->activeSelf());
        for (int i = 0; i < 5; ++i) {
            scene.engine.Frame(0);
            scene.engine.WaitForIo(2);
        }
        EXPECT_EQ(api.requests(), 0);
    }
    // Must stay before scene, which is built from this server's address.
    test::FakeHttpServer api;
    test::MenuSceneFixture scene;
};

struct RegisterCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Fields left null are not typed.
    const char *email, *password, *username, *confirm, *nipnis, *fullname;
    const char* message;  // null: the form is sent
};

class RegisterChecksTest : public LoginChecksTest, public ::testing::WithParamInterface<RegisterCase> {};

// Fills the form from one case and presses the button once. A case with a message must stop at
// that check with nothing sent. The case without one must reach the API exactly once and show the
// API's refusal.
TEST_P(RegisterChecksTest, ChecksInOrderAndSendsOnlyAPassingForm) {
    const auto& c = GetParam();
    scene.press("ShowRegisterButton");
    ASSERT_TRUE(scene.shown(scene.login().panelRegis));
    const std::pair<const char*, const char*> typed[] = {
        {"tEmailRegis", c.email},       {"tPasswordRegis", c.password}, {"tUsernameRegis", c.username},
        {"tConfirmPasswordRegis", c.confirm}, {"tnipnis", c.nipnis},  {"tnamaLengkap", c.fullname}};
    // A null field is skipped, not typed as empty text, so it stays as the freshly opened form has
    // it.
    for (auto [fieldName, text] : typed)
        if (text) scene.type(fieldName, text);
    ui::Text& info = *scene.login().tInfoRegis;
    EXPECT_FALSE(scene.shown(&info.gameObject())) << "the status line is hidden until used";
    scene.press("RegisterButton");
    if (c.message) {
        EXPECT_TRUE(scene.shown(&info.gameObject()));
        EXPECT_EQ(info.text, c.message);
        expectNothingSent();
        return;
    }
    ASSERT_TRUE(scene.waitIdle());
    EXPECT_EQ(api.requests(), 1);
    EXPECT_EQ(info.text, "Ditolak server") << "a refusal shows the API's own message";
    // After a refusal the form stays open, so the user can correct it.
    EXPECT_TRUE(scene.shown(scene.login().panelRegis));
}

// The checks run in the order email, password, username, confirmation, NIP / NIS, full name, and
// the first failure decides the message. "NoUsername" also has a confirmation that differs, and
// "MismatchBeforeNipNis" lacks the two last fields, yet each shows the earlier message. The
// confirmation is compared with case, so "Rahasia" and "rahasia" differ. A password of three
// spaces counts as entered and is sent.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegisterChecksTest,
    ::testing::Values(
        RegisterCase{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Enter Email!"},
        RegisterCase{"EmailOnly", "a@kampus.test", nullptr, nullptr, nullptr, nullptr, nullptr, "Enter Password!"},
        RegisterCase{"NoUsername", "a@kampus.test", "rahasia", nullptr, "lain", nullptr, nullptr, "Enter Username!"},
        RegisterCase{"NoConfirmation", "a@kampus.test", "rahasia", "ani", nullptr, "123", "Ani",
                     "Password Confirmation Must Same!"},
        RegisterCase{"ConfirmationDiffersInCase", "a@kampus.test", "Rahasia", "ani", "rahasia", "123", "Ani",
                     "Password Confirmation Must Same!"},
        RegisterCase{"MismatchBeforeNipNis", "a@kampus.test", "rahasia", "ani", "rahasia2", nullptr, nullptr,
                     "Password Confirmation Must Same!"},
        RegisterCase{"NoNipNis", "a@kampus.test", "rahasia", "ani", "rahasia", nullptr, "Ani", "Enter NIP / NIS!"},
        RegisterCase{"NoFullName", "a@kampus.test", "rahasia", "ani", "rahasia", "123", nullptr, "Enter Full Name!"},
        RegisterCase{"BlankPasswordIsSent", "a@kampus.test", "   ", "ani", "   ", "123", "Ani", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginChecksTest, LoginNeedsEmailThenPasswordAndEnterSubmits) {
    scene.press("ShowLoginButton");
    ui::Text& info = *scene.login().tInfoLogin;
    // Submitting from the password field still runs the checks from the top, so the missing email
    // is named first.
    scene.field("tPasswordLogin").Submit();
    EXPECT_EQ(info.text, "Enter Email!");
    EXPECT_TRUE(scene.shown(&info.gameObject()));
    scene.type("tEmailLogin", "a@kampus.test");
    // The email is now there, so the same check moves on to the password, whichever field was
    // submitted.
    scene.field("tEmailLogin").Submit();
    EXPECT_EQ(info.text, "Enter Password!");
    expectNothingSent();
}

TEST_F(LoginChecksTest, NameChangeChecksInOrder) {
    // The panel is switched on directly because this test is only about the checks behind it.
    scene.rename().changepanel->SetActive(true);
    ui::Text& info = *scene.rename().tInfoChangeFullname;
    scene.press("ChangeFullnameButton");
    EXPECT_EQ(info.text, "Masukan Email!");
    scene.type("tEmailChangeFullname", "a@kampus.test");
    scene.press("ChangeFullnameButton");
    EXPECT_EQ(info.text, "Enter Password!");
    scene.type("tPasswordChangeFullname", "rahasia");
    // Enter in the password field submits this form as its button does, and the check reaches the
    // last empty field, the full name.
    scene.field("tPasswordChangeFullname").Submit();
    EXPECT_EQ(info.text, "Masukan Nama Lengkap!");
    expectNothingSent();
}

TEST_F(LoginChecksTest, EditingAFieldClearsItsFormsStatusLine) {
    struct Form {
        const char* open;  // button that opens the form, or null for the name change
        const char* submit;
        const char* status;
        std::vector<const char*> fields;
    };
    const std::vector<Form> forms = {
        {"ShowLoginButton", "LoginButton", "tInfoLogin", {"tEmailLogin", "tPasswordLogin"}},
        {"ShowRegisterButton", "RegisterButton", "tInfoRegis",
         {"tUsernameRegis", "tnipnis", "tnamaLengkap", "tEmailRegis", "tPasswordRegis", "tConfirmPasswordRegis"}},
        {nullptr, "ChangeFullnameButton", "tInfoChangeFullname",
         {"tEmailChangeFullname", "tPasswordChangeFullname", "tnamalengkapChangeFullname"}},
    };
    for (const Form& form : forms) {
        // Brings the screen back to its first panel, because the previous round left its own form
        // open.
        scene.login().panelLogin->SetActive(false);
        scene.login().panelRegis->SetActive(false);
        scene.login().panelInit->SetActive(true);
        if (form.open) scene.press(form.open);
        else scene.rename().changepanel->SetActive(true);
        for (const char* field : form.fields) {
            // Submitted anew for each field, since the edit in the round before has cleared the
            // status line.
            scene.press(form.submit);  // the empty form refuses with a message
            ASSERT_TRUE(scene.shown(&scene.object(form.status))) << form.status;
            // Adding a letter to whatever the field holds makes sure that the text really changes.
            scene.type(field, scene.field(field).text + "x");
            EXPECT_FALSE(scene.shown(&scene.object(form.status))) << "editing " << field << " clears " << form.status;
            // Emptied again so that the next submit meets an empty form and is refused. Text left
            // behind could in the end let a form pass its checks and be sent.
            scene.type(field, "");
        }
        scene.rename().changepanel->SetActive(false);
    }
    expectNothingSent();
}

// The API answers with the word "success", a message and even a token, which the login must still
// treat as a refusal.
class DoubleSLoginTest : public LoginChecksTest {
protected:
    DoubleSLoginTest() : LoginChecksTest(200, R"({"result":"success","message":"Akun belum aktif","token":"t0k"})") {}
};

TEST_F(DoubleSLoginTest, ASuccessWithDoubleSIsARefusal) {
    scene.press("ShowLoginButton");
    scene.type("tEmailLogin", "a@kampus.test");
    scene.type("tPasswordLogin", "rahasia");
    scene.press("LoginButton");
    ASSERT_TRUE(scene.waitIdle());
    EXPECT_EQ(scene.login().tInfoLogin->text, "Akun belum aktif");
    // The answer carried a token, so finding none stored shows that the result word is checked
    // before anything is kept.
    EXPECT_EQ(scene.stored("token"), "<unset>");
    EXPECT_TRUE(scene.shown(scene.login().panelLogin));
    EXPECT_FALSE(scene.shown(scene.login().panelAlreadyLogin));
    // The login itself is the one request. No second call may follow a refused login.
    EXPECT_EQ(api.requests(), 1) << "no user information is asked for";
}

TEST_F(LoginChecksTest, AGuestEntersWithoutAskingTheApi) {
    // This makes the session a guest's and swaps the first panel for the guest panel. Entering is
    // a separate step, taken with the button there.
    scene.press("GuestButton");
    EXPECT_TRUE(scene.auth().isGuest);
    EXPECT_FALSE(scene.shown(scene.login().panelInit));
    EXPECT_TRUE(scene.shown(scene.login().panelGuest));
    scene.press("GuestEnterButton");
    // The press only asks for the scene, and this frame makes the loader active. targetScene tells
    // it where to go on to, as when entering from the avatar screen.
    scene.engine.Frame(0);
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "LoaderScene");
    EXPECT_EQ(scene.stored("targetScene"), "Buanamain");
    // A guest leaves neither a token nor an id in the store, so nothing there looks like a login.
    EXPECT_EQ(scene.stored("token"), "<unset>");
    EXPECT_EQ(scene.stored("id"), "<unset>");
    EXPECT_EQ(api.requests(), 0);
}

}  // namespace
}  // namespace kampus
