// The update pop-up and the production check against a published-version document served by a fake
// web host, with the platform kind switched to the branch under test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "core/GameVersion.h"
#include "core/ProductionChecker.h"
#include "core/Settings.h"
#include "core/UpdateChecker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Builds the published document. Only the versions vary; the links are fixed, so the button tests
// can compare against them.
std::string document(const char* pc, const char* android) {
    return nlohmann::json{{"RealGamePCVersion", pc},
                          {"RealGameAndroidVersion", android},
                          {"AndroidLink", "https://play.kampus.test/app"},
                          {"PcLink", "https://kampus.test/unduh/pc"}}
        .dump();
}

// Read from a pair that starts as one shown and one hidden object: both on is Shown, both off is
// Hidden, and the starting state is Unchanged.
enum class Objects { Unchanged, Shown, Hidden };

// A scene with the update pop-up (hidden), its checker, and a production check over two objects,
// one shown and one hidden at the start, so every outcome is told apart.
class UpdateScene {
public:
    // An environment value would win over the file's web_root, so the variable is removed first.
    // Settings and platform kind must both be in place before the checkers run in the first frame.
    UpdateScene(PlatformKind kind, int status, std::string body) : web(status, std::move(body)) {
        ::unsetenv("KAMPUS_WEB_ROOT");
        // Only web_root leads to the fake server, so a check that used the API root would never
        // reach it. The stream is a temporary that closes at the end of the statement, which puts
        // the whole text on disk before the reload reads it.
        std::ofstream(configDir / "kampus.json")
            << nlohmann::json{{"api_root", "http://127.0.0.1:1/"}, {"web_root", web.root()}}.dump();
        Settings::reload((configDir / "kampus.json").string());
        Platform::SetOverride(kind);

        auto& canvas = engine.CreateObject("Canvas");
        popup = &canvas.AddChild("UpdatePopup");
        button = &popup->AddChild("UpdateButton").AddComponent<ui::Button>();
        popup->SetActive(false);
        auto& checker = engine.CreateObject("UpdateChecker").AddComponent<UpdateChecker>();
        checker.updatePopup = popup;
        checker.updateButton = button;
        shownAtStart = &engine.CreateObject("shownAtStart");
        hiddenAtStart = &engine.CreateObject("hiddenAtStart");
        hiddenAtStart->SetActive(false);
        engine.CreateObject("ProductionChecker").AddComponent<ProductionChecker>().effectedObjects = {shownAtStart,
                                                                                                      hiddenAtStart};
    }
    // Settings and the platform override belong to the process, so they would otherwise carry over
    // into the next test.
    ~UpdateScene() {
        Settings::reload("");
        Platform::ClearOverride();
    }

    // Runs until both checks have had their answer.
    void run() {
        engine.Frame(0);
        // The pop-up check and the production check each fetch the document, hence two requests.
        // The server's count only shows that they were received; the empty in-flight count adds
        // that the client has finished with them. A failed ASSERT leaves run() only, and the
        // calling test continues.
        ASSERT_TRUE(test::pumpUntil(engine, [&] {
            return web.requests("update2.html") == 2 && engine.service<HttpClient>().inFlight() == 0;
        }));
        engine.Frame(0);
    }
    Objects objects() const {
        if (shownAtStart->activeSelf() && !hiddenAtStart->activeSelf()) return Objects::Unchanged;
        if (shownAtStart->activeSelf() && hiddenAtStart->activeSelf()) return Objects::Shown;
        if (!shownAtStart->activeSelf() && !hiddenAtStart->activeSelf()) return Objects::Hidden;
        return Objects::Unchanged;  // shown and hidden swapped: not an outcome of either check
    }

    // The server comes first because the constructor body needs its address. The engine is
    // declared after the server and the directories, so it is destroyed before them.
    test::FakeHttpServer web;
    test::TempDir configDir;
    test::TempDir prefsDir;
    Engine engine{test::testConfig(prefsDir)};
    GameObject* popup = nullptr;
    ui::Button* button = nullptr;
    GameObject* shownAtStart = nullptr;
    GameObject* hiddenAtStart = nullptr;
};

// The fields popup and objects hold the expected outcome. The name becomes part of the test's
// name, so it must be unique and limited to letters, digits and underscores.
struct CheckCase {
    const char* name;
    PlatformKind kind;
    int status;
    std::string body;
    bool popup;
    Objects objects;
};

class UpdateCheckTest : public ::testing::TestWithParam<CheckCase> {};

// On Android a newer published version shows the pop-up, and the objects are shown when the
// published version is equal or newer and hidden when it is older. Windows and Linux use the PC
// version for the pop-up and leave the objects alone; macOS changes neither. An error status, or a
// document or version that cannot be read, also changes nothing.
TEST_P(UpdateCheckTest, ShowsThePopupAndSetsTheObjectsByThePublishedVersion) {
    const auto& c = GetParam();
    UpdateScene scene(c.kind, c.status, c.body);
    scene.run();
    EXPECT_EQ(scene.popup->activeSelf(), c.popup);
    EXPECT_EQ(scene.objects(), c.objects);
}

// The cases assume a running version of 1.3.0. Here only the Android version is newer, so a
// desktop check that read the wrong field would show the pop-up.
const std::string kNewerAndroid = document("1.3.0", "1.3.1");
const std::string kOlderAndroid = document("1.3.0", "1.2.9");
const std::string kSame = document("1.3.0", "1.3.0");
// The PC version is newer at its second rank although it has only two, since 4 is above 3. Linux
// shows the pop-up for this document, while macOS ignores it.
const std::string kNewerBoth = document("1.4", "1.3.0.1");

// Ranks compare as numbers from left to right: "1.10.0" is newer than 1.3.0 because 10 is above 3,
// although plain text order would say the opposite, and "1.2.99" is older because 2 is below 3
// before 99 is looked at. A published "1.3" lacks the third rank and counts as older than 1.3.0.
// The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Documents, UpdateCheckTest,
    ::testing::Values(
        CheckCase{"AndroidNewerPublished", PlatformKind::Android, 200, kNewerAndroid, true, Objects::Shown},
        CheckCase{"AndroidOlderPublished", PlatformKind::Android, 200, kOlderAndroid, false, Objects::Hidden},
        CheckCase{"AndroidEqual", PlatformKind::Android, 200, kSame, false, Objects::Shown},
        CheckCase{"AndroidPublishedMissesARank", PlatformKind::Android, 200, document("1.3.0", "1.3"), false,
                  Objects::Hidden},
        CheckCase{"MacOsNewerBoth", PlatformKind::OSXPlayer, 200, kNewerBoth, false, Objects::Unchanged},
        CheckCase{"MacOsOlderAndroid", PlatformKind::OSXPlayer, 200, kOlderAndroid, false, Objects::Unchanged},
        CheckCase{"LinuxDesktopNewerPc", PlatformKind::LinuxPlayer, 200, kNewerBoth, true, Objects::Unchanged},
        CheckCase{"WindowsNewerPc", PlatformKind::WindowsPlayer, 200, document("1.3.1", "1.3.0"), true,
                  Objects::Unchanged},
        CheckCase{"EditorNewerPc", PlatformKind::WindowsEditor, 200, document("1.10.0", "1.3.0"), true,
                  Objects::Unchanged},
        CheckCase{"DesktopIgnoresTheAndroidVersion", PlatformKind::LinuxPlayer, 200, kNewerAndroid, false,
                  Objects::Unchanged},
        CheckCase{"DesktopOlderPc", PlatformKind::LinuxPlayer, 200, document("1.2.99", "1.3.0"), false,
                  Objects::Unchanged},
        CheckCase{"NotJson", PlatformKind::Android, 200, "<html>not here</html>", false, Objects::Unchanged},
        CheckCase{"VersionOfTheWrongType", PlatformKind::Android, 200,
                  R"({"RealGamePCVersion":"1.3.0","RealGameAndroidVersion":131})", false, Objects::Unchanged},
        CheckCase{"AndroidVersionTextNotAVersion", PlatformKind::Android, 200, document("1.3.0", "1.3.x"), false,
                  Objects::Unchanged},
        CheckCase{"PcVersionTextNotAVersion", PlatformKind::LinuxPlayer, 200, document("versi 2", "1.3.0"), false,
                  Objects::Unchanged},
        CheckCase{"ServerError", PlatformKind::Android, 500, kNewerAndroid, false, Objects::Unchanged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateCheckLogTest, ATransferFailureIsLoggedWithItsErrorText) {
    // Capture begins before the scene exists, so it covers both checks from their first line.
    Log::Capture log;
    UpdateScene scene(PlatformKind::Android, 503, "busy");
    scene.run();
    EXPECT_EQ(log.count("Error fetching update information: HTTP 503"), 2) << "once per check";
    EXPECT_FALSE(scene.popup->activeSelf());
}

TEST(UpdateCheckLogTest, TheDesktopCheckSaysSoAndLogsBothPublishedVersions) {
    Log::Capture log;
    // The two versions differ, so finding both in the log shows that the desktop check reports the
    // Android version too, not just its own.
    UpdateScene scene(PlatformKind::LinuxPlayer, 200, document("1.3.2", "1.3.1"));
    scene.run();
    EXPECT_TRUE(log.contains("Checking PC Ver"));
    EXPECT_TRUE(log.contains("1.3.2"));
    EXPECT_TRUE(log.contains("1.3.1"));
}

// A fake xdg-open first on the PATH records the address the pop-up's button opened.
class FakeOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "bin");
        const auto script = dir / "bin" / "xdg-open";
        // The script appends, so opening two addresses leaves two lines and an exact comparison
        // notices the extra one. The temporary stream closes here, before the file is made
        // executable; Linux refuses to run a file that is still open for writing.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (dir / "opened").string() << "\"\n";
        ::chmod(script.c_str(), 0755);
        // getenv returns null for a missing variable, and a std::string must not be built from
        // null. The old value is kept behind the fake directory, so other programs are still
        // found.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }
    // If nothing was opened, the file does not exist and the result is an empty string, which then
    // fails the comparison in the test.
    std::string opened() const {
        std::ifstream in(dir / "opened");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempDir dir;
    std::string oldPath;
};

// FakeOpenerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class UpdateButtonTest : public FakeOpenerTest,
                         public ::testing::WithParamInterface<std::pair<PlatformKind, const char*>> {};

TEST_P(UpdateButtonTest, OpensThePlatformsDownloadLink) {
    const auto [kind, link] = GetParam();
    // Version 2.0 is newer for both platforms, so the pop-up appears in each case and only the
    // link differs.
    UpdateScene scene(kind, 200, document("2.0", "2.0"));
    scene.run();
    ASSERT_TRUE(scene.popup->activeSelf());
    ASSERT_TRUE(scene.button->Click());
    // The opener is a separate process that writes the file, so the result is read only once no
    // opener is running.
    ASSERT_TRUE(test::pumpUntil(scene.engine, [&] { return Browser::openersRunning(scene.engine) == 0; }));
    EXPECT_EQ(opened(), std::string(link) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Platforms, UpdateButtonTest,
                         ::testing::Values(std::pair{PlatformKind::Android, "https://play.kampus.test/app"},
                                           std::pair{PlatformKind::LinuxPlayer, "https://kampus.test/unduh/pc"}));

TEST_F(FakeOpenerTest, ShowingThePopupTwiceKeepsTheLatestLinkOnly) {
    // With this platform and equal versions neither check shows the pop-up, so the links can only
    // come from the two direct calls below.
    UpdateScene scene(PlatformKind::OSXPlayer, 200, kSame);
    scene.run();
    auto& checker = *scene.engine.FindObjectOfType<UpdateChecker>(true);
    checker.ShowUpdatePopup(protocol::UpdateData{"2.0", "2.0", "https://a.test/", "https://pc.test/one"});
    // This call must replace the click action of the first one. If the actions piled up, one click
    // would record both "one" and "two".
    checker.ShowUpdatePopup(protocol::UpdateData{"2.0", "2.0", "https://a.test/", "https://pc.test/two"});
    EXPECT_TRUE(scene.popup->activeSelf());
    ASSERT_TRUE(scene.button->Click());
    ASSERT_TRUE(test::pumpUntil(scene.engine, [&] { return Browser::openersRunning(scene.engine) == 0; }));
    EXPECT_EQ(opened(), "https://pc.test/two\n");
}

// No frame is needed: the scene's constructor has already loaded the settings from which the
// address is built.
TEST(GameVersionTest, TheDocumentIsUpdate2UnderTheWebPageBase) {
    UpdateScene scene(PlatformKind::OSXPlayer, 200, kSame);
    EXPECT_EQ(GameVersion::chekUpdateUrl(), scene.web.root() + "update2.html");
}

}  // namespace
}  // namespace kampus
