// Portals between world scenes, the direct start button, and the account check before the mini-game.
#include <gtest/gtest.h>

#include <functional>

#include "core/AuthManager.h"
#include "entry/Button_MainMenu.h"
#include "entry/MiniGameCheckAccount.h"
#include "entry/PortalHelper.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Checks how a player leaves a scene and who speaks before the mini-game. A portal stores its
// destination under "targetScene" and loads LoaderScene, while the start button loads "Dalam
// Gedung" directly and leaves that key alone. A requested load takes effect at the end of a frame,
// so the tests run engine.Frame(0) before they look at the new active scene. The mini-game tests
// build a separate engine, with or without a session service, and read the chosen speaker from the
// dialogue box.
class PortalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Empty builders are enough, since only the active scene's name is checked.
        // "TamblinStudio" and "RuangKelas" need no entry because a portal only stores them; what
        // it loads is LoaderScene.
        for (const char* name : {"LoaderScene", "Dalam Gedung", "Loby"}) SceneRegistry::add(name, [](Engine&) {});
    }
    void SetUp() override {
        // Loads at once, not at the end of a frame, so the portal is created with "Loby" already
        // active.
        engine.scenes().LoadSceneNow("Loby");
        portal = &engine.CreateObject("Portal").AddComponent<PortalHelper>();
        engine.Frame(0);
    }
    test::TempDir dir;
    // Declared after dir, so the engine is destroyed before the directory it was configured with.
    Engine engine{test::testConfig(dir)};
    PortalHelper* portal = nullptr;
};

struct PortalCase {
    const char* name;
    std::function<void(PortalHelper&)> use;
    const char* target;
    const char* logLine;  // may be null
};

class PortalCasesTest : public PortalTest, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(PortalCasesTest, WritesTheDestinationAndGoesThroughTheLoader) {
    const auto& c = GetParam();
    Log::Capture log;
    c.use(*portal);
    EXPECT_EQ(engine.prefs().GetString("targetScene"), c.target);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Loby") << "the load happens at the end of the frame";
    engine.Frame(0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    // A null line means the case makes no claim about the log, not that nothing is logged.
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine));
    }
}

// The last case asks for the scene that is already active: it takes the same way through
// LoaderScene and is not skipped. The case names become test names.
INSTANTIATE_TEST_SUITE_P(
    Portals, PortalCasesTest,
    ::testing::Values(PortalCase{"Tamblin", [](PortalHelper& p) { p.TPTamblin(); }, "TamblinStudio", "Loading Scene Tamblin.."},
                      PortalCase{"Loby", [](PortalHelper& p) { p.TPLoby(); }, "Loby", "Loading Scene Loby.."},
                      PortalCase{"Darsana", [](PortalHelper& p) { p.TPDarsana(); }, "Dalam Gedung", "Loading Scene Darsana.."},
                      PortalCase{"AnyScene", [](PortalHelper& p) { p.TPTargetScene("RuangKelas"); }, "RuangKelas", nullptr},
                      PortalCase{"TheCurrentScene", [](PortalHelper& p) { p.TPTargetScene("Loby"); }, "Loby", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalTest, TheStartButtonSkipsTheLoader) {
    engine.CreateObject("Start").AddComponent<Button_MainMenu>().StartGame();
    engine.Frame(0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Dalam Gedung");
    // The "<unset>" default tells a key that was never written from one holding an empty string.
    EXPECT_EQ(engine.prefs().GetString("targetScene", "<unset>"), "<unset>");
}

// None means that no AuthManager exists at all; Guest and Account both create one and differ only
// in isGuest.
enum class Session { None, Guest, Account };

struct CheckCase {
    const char* name;
    Session session;
    // When false, OKDialog is left unassigned, and the account has to fall back on the guest
    // speech.
    bool withAccountSpeech;
    const char* expectedSpeaker;
};

class MiniGameCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    PlayDialogSimple& speech(const std::string& speaker, DialogManager& box) {
        auto& s = engine.CreateObject(speaker).AddComponent<PlayDialogSimple>();
        s.caller = speaker;
        s.dialog = "Halo dari " + speaker;
        s.iscontinue = true;
        s.dialogManager = &box;
        return s;
    }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_P(MiniGameCheckTest, GuestsHearTheGuestSpeech) {
    const auto& c = GetParam();
    if (c.session != Session::None) {
        auto& auth = engine.CreateObject("AuthManager").AddComponent<AuthManager>();
        auth.isGuest = c.session == Session::Guest;
    }
    auto box = scenes::DialogBoxPrefab(engine, nullptr);
    auto& check = engine.CreateObject("MiniGameNPC").AddComponent<MiniGameCheckAccount>();
    check.GuestDialog = &speech("Penjaga Tamu", box.manager);
    if (c.withAccountSpeech) check.OKDialog = &speech("Penjaga Akun", box.manager);
    // Runs only after the speeches and the box are wired up, so the components have their first
    // frame with these fields filled.
    engine.Frame(0);

    check.Check();
    EXPECT_TRUE(box.manager.isplaying);
    EXPECT_EQ(box.manager.tName->text, c.expectedSpeaker);
    // Both speeches begin with "Halo", so the first letter shows only that typing has begun; the
    // speaker's name above tells which speech was chosen.
    EXPECT_EQ(box.manager.tDialog->text, "H") << "the speech starts typing";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, MiniGameCheckTest,
    ::testing::Values(CheckCase{"NoSessionService", Session::None, true, "Penjaga Tamu"},
                      CheckCase{"Guest", Session::Guest, true, "Penjaga Tamu"},
                      CheckCase{"Account", Session::Account, true, "Penjaga Akun"},
                      CheckCase{"AccountWithoutItsSpeech", Session::Account, false, "Penjaga Tamu"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus
