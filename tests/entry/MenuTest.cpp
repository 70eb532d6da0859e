// The main menu of the "Menu Utama" scene: platform input mode, the way back from avatar
// customisation, the guest's name and the ways into the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "tests/entry/MenuSceneFixture.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus {
namespace {

// Runs the main menu with a fake API that answers 500, since nothing here depends on a login.
// Unlike a fixture that opens the scene in its constructor, this one leaves open() to each test,
// because the menu reads the platform and the stored preferences as it starts. Results are read
// back from the preferences, from the main UI's visibility and, after one more frame, from the
// active scene's name.
class MenuTest : public ::testing::Test {
protected:
    test::FakeHttpServer api{500, "{}"};  // the menu itself needs no API
    // Declared after api because its initialiser needs the server's root.
    test::MenuSceneFixture scene{api.root()};
    GameObject* mainUI() { return scene.menu().MainUI; }
};

struct PlatformCase {
    const char* name;
    PlatformKind kind;
    // For the desktop and phone cases this is the opposite of expected, so a match shows that the
    // start wrote the value.
    int storedBefore;
    int expected;
    bool mainShown;
};

class MenuPlatformTest : public MenuTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(MenuPlatformTest, ThePlatformDecidesTheInputMode) {
    const auto& c = GetParam();
    // Has to come before open(), when the menu decides. The fixture's destructor clears the
    // override again, so it does not leak into the next test.
    Platform::SetOverride(c.kind);
    scene.engine.prefs().SetInt("InputOption", c.storedBefore);
    scene.open();
    // The default of -1 cannot be mistaken for a stored 0 or 1.
    EXPECT_EQ(scene.engine.prefs().GetInt("InputOption", -1), c.expected);
    EXPECT_EQ(scene.shown(mainUI()), c.mainShown);
    EXPECT_EQ(scene.engine.screen().targetFrameRate, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, MenuPlatformTest,
    ::testing::Values(PlatformCase{"Linux", PlatformKind::LinuxPlayer, 0, 1, true},
                      PlatformCase{"Windows", PlatformKind::WindowsPlayer, 0, 1, true},
                      PlatformCase{"Mac", PlatformKind::OSXPlayer, 0, 1, true},
                      PlatformCase{"Android", PlatformKind::Android, 1, 0, true},
                      PlatformCase{"IPhone", PlatformKind::IPhonePlayer, 1, 0, true},
                      PlatformCase{"Editor", PlatformKind::WindowsEditor, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheInputModeButtonsChangeItAfterTheStart) {
    scene.open();
    // No override is set here, so this relies on the host being a platform that shows the main UI
    // by itself; press() throws for a button that is not on screen.
    ASSERT_TRUE(scene.shown(mainUI()));
    scene.press("TouchModeButton");
    EXPECT_EQ(scene.engine.prefs().GetInt("InputOption", -1), 0);
    scene.press("MouseModeButton");
    EXPECT_EQ(scene.engine.prefs().GetInt("InputOption", -1), 1);
}

TEST_F(MenuTest, BackFromAvatarCustomisationLandsOnTheMenuOnce) {
    Platform::SetOverride(PlatformKind::WindowsEditor);  // the one platform that shows nothing by itself
    // Works once: the start that finds 1 shows the menu and writes back 0, so the second open() is
    // hidden again under the same override.
    scene.engine.prefs().SetInt("avatomenu", 1);
    scene.open();
    EXPECT_TRUE(scene.shown(mainUI()));
    EXPECT_EQ(scene.engine.prefs().GetInt("avatomenu", -1), 0);
    scene.open();
    EXPECT_FALSE(scene.shown(mainUI())) << "a later start behaves normally";
}

TEST_F(MenuTest, TheNameFieldShowsTheStoredName) {
    scene.engine.prefs().SetString("player_name", "Sari Dewi");
    scene.open();
    EXPECT_EQ(scene.field("_input_Name").text, "Sari Dewi");
}

// The control-character name is split into two literals because \x07 would otherwise take the D
// and e of "Dewi" as more hex digits.
TEST_F(MenuTest, AnEmptyOrUnusableGuestNameBecomesGuestAndAFreshNumber) {
    scene.open();
    // "Guest" and a decimal number without leading zeros.
    auto isGuestName = [](const std::string& name) {
        // A length of 5 is "Guest" without a number, and 11 leaves room for six digits, as in
        // "Guest399999".
        if (name.rfind("Guest", 0) != 0 || name.size() == 5 || name.size() > 11) return false;
        const std::string digits = name.substr(5);
        // "Guest0" passes, "Guest007" does not.
        if (digits.size() > 1 && digits[0] == '0') return false;
        return std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch); });
    };
    std::set<std::string> names;
    // Empty, longer than the 40 characters a name may have, or with a control character.
    for (const std::string& typed : {std::string(), std::string(41, 'a'), std::string("Sari\x07" "Dewi")}) {
        // Eight rounds for each of three inputs give 24 names; the set at the end needs only two
        // different ones, so chance repeats do no harm.
        for (int i = 0; i < 8; ++i) {
            scene.field("_input_Name").text = typed;
            // Called directly, so it can be repeated without leaving the scene as the buttons into
            // the world do.
            scene.menu().SetPlayerName();
            const std::string name = scene.stored("player_name");
            ASSERT_TRUE(isGuestName(name)) << name;
            EXPECT_LE(std::stoi(name.substr(5)), 399'999);
            names.insert(name);
        }
    }
    EXPECT_GT(names.size(), 1u) << "a new number each time";
}

TEST_F(MenuTest, AGuestEntersTheWorldUnderTheTypedName) {
    scene.open();
    scene.press("GuestButton");
    // Two spaces in front and one behind, so any trimming would show in the stored name.
    scene.type("_input_Name", "  Sari K ");
    scene.field("_input_Name").Submit();
    EXPECT_EQ(scene.stored("player_name"), "  Sari K ") << "stored as typed";
    EXPECT_EQ(scene.stored("targetScene"), "Buanamain");
    scene.engine.Frame(0);
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "LoaderScene");
}

TEST_F(MenuTest, TheMenusEnterButtonNamesOnlyGuests) {
    for (bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest" : "account");
        // Both rounds share one engine, so the name must be removed, and the scene opened again
        // because a round ends in LoaderScene.
        scene.engine.prefs().DeleteKey("player_name");
        scene.open();
        scene.auth().isGuest = guest;
        scene.press("EnterWorldButton");
        EXPECT_EQ(scene.stored("targetScene"), "Buanamain");
        // Compares two booleans: a guest must have a name stored, and an account must leave the
        // key missing.
        EXPECT_EQ(scene.stored("player_name") != "<unset>", guest);
        scene.engine.Frame(0);
        EXPECT_EQ(scene.engine.scenes().activeSceneName(), "LoaderScene");
    }
}

TEST_F(MenuTest, AvatarCustomisationIsLoadedDirectly) {
    scene.open();
    scene.press("AvatarButton");
    scene.engine.Frame(0);
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "CharacterCustomisations2");
    // No destination is stored because LoaderScene takes no part in this load.
    EXPECT_EQ(scene.stored("targetScene"), "<unset>");
}

}  // namespace
}  // namespace kampus
