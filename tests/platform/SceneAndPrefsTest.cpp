/*
 * Checks scene changes and the stored preferences. Scenes come from a registry of builder
 * functions; a requested load waits for the end of the frame, and marked objects live through it.
 * Preferences are written to a JSON file on each set, so the tests open a second Prefs on the same
 * path to see what really reached the disk, including after a write that was cut short.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class SceneFlow : public ::testing::Test {
protected:
    // The registry is static, so one registration serves every test of the suite.
    static void SetUpTestSuite() {
        SceneRegistry::add("Alpha", [](Engine& e) { e.CreateObject("alpha-object"); });
        SceneRegistry::add("Beta", [](Engine& e) { e.CreateObject("beta-object"); });
    }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_F(SceneFlow, LoadReplacesTheSceneAtTheEndOfTheFrameAndSurvivorsStay) {
    // Takes effect at once, unlike LoadScene, so the survivor is created while Alpha is already
    // active.
    engine.scenes().LoadSceneNow("Alpha");
    engine.CreateObject("survivor").DontDestroyOnLoad();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Alpha");

    struct Loader : Component {
        void Update() override {
            engine().scenes().LoadScene("Beta");
            stillThere = engine().Find("alpha-object") != nullptr;
        }
        bool stillThere = false;
    };
    // The loader sits in the scene it replaces. Were the swap made inside LoadScene, the component
    // would be destroyed in the middle of its own Update.
    auto& loader = engine.Find("alpha-object")->AddComponent<Loader>();
    engine.Frame(0.016);
    (void)loader;  // destroyed with its scene at the end of the frame
    EXPECT_EQ(engine.scenes().activeSceneName(), "Beta");
    EXPECT_EQ(engine.Find("alpha-object"), nullptr);
    EXPECT_NE(engine.Find("beta-object"), nullptr);
    EXPECT_NE(engine.Find("survivor"), nullptr);
}

TEST_F(SceneFlow, UnknownSceneLeavesTheCurrentOne) {
    engine.scenes().LoadSceneNow("Alpha");
    engine.scenes().LoadScene("");
    // A load is carried out at the end of a frame, so one has to pass before the result means
    // anything.
    engine.Frame(0.016);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Alpha");
    EXPECT_NE(engine.Find("alpha-object"), nullptr);
}

TEST(PrefsTest, ValuesSurviveARestartWithTheirKinds) {
    test::TempDir dir;
    // Nothing here creates cfg, so the store has to make the folder for its write to succeed.
    const std::string path = (dir / "cfg" / "prefs.json").string();
    {
        Prefs p(path);
        p.SetString("token", "abc \"quoted\" ünï");
        p.SetInt("InputOption", 0);
        EXPECT_TRUE(p.lastWriteOk());
    }
    Prefs again(path);
    EXPECT_EQ(again.GetString("token"), "abc \"quoted\" ünï");
    // The fallback is 1, so reading 0 shows that a stored zero is not mistaken for a missing key.
    EXPECT_EQ(again.GetInt("InputOption", 1), 0);
    EXPECT_EQ(again.GetInt("token", 7), 7) << "a text value does not read as an integer";
    EXPECT_EQ(again.GetString("missing"), "");
    EXPECT_EQ(again.GetInt("avatomenu"), 0);
}

TEST(PrefsTest, CrashInTheMiddleOfAWriteKeepsTheLastCompleteStore) {
    test::TempDir dir;
    const std::string path = (dir / "prefs.json").string();
    for (auto point : {WriteCrashPoint::HalfWritten, WriteCrashPoint::BeforeRename}) {
        {
            Prefs p(path);
            p.SetString("token", "first");
            // Set only after "first" is fully stored, so just the next write breaks off. The crash
            // point works once: the later write of "after" succeeds without any reset.
            setWriteCrashPoint(point);
            p.SetString("token", std::string(4000, 'x'));
            EXPECT_FALSE(p.lastWriteOk());
        }
        Prefs reopened(path);
        EXPECT_EQ(reopened.GetString("token"), "first");
        reopened.SetString("token", "after");  // a leftover temporary file does not block writing
        EXPECT_EQ(Prefs(path).GetString("token"), "after");
    }
}

TEST(PrefsTest, GarbageFileStartsEmptyInsteadOfFailing) {
    test::TempDir dir;
    const std::string path = (dir / "prefs.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Prefs reads it.
    std::ofstream(path) << "{not json";
    Prefs p(path);
    EXPECT_FALSE(p.HasKey("token"));
    p.SetString("id", "5");
    EXPECT_EQ(Prefs(path).GetString("id"), "5");
}

// A scene server started after a user logged in on the same account of the machine (kampus-api
// launching a class room's server) must not pick up that user's login and send it with its own calls.
TEST(PrefsTest, AHeadlessEngineNeverReadsOrWritesTheUsersStore) {
    test::TempDir dir;
    const auto folder = dir / "kampus";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << R"({"token": "a-users-login"})";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before ? before : "";
    // Must come before the engine is built, so that the default path leads to the prepared file
    // and a wrong read or write would show.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    {
        EngineConfig config;
        config.headless = true;
        Engine server(config);
        EXPECT_EQ(server.prefs().GetString("token"), "");
        server.prefs().SetString("token", "the-servers-own");
        EXPECT_EQ(server.prefs().GetString("token"), "the-servers-own") << "kept in memory";
    }
    // Read after the server is gone, so a write during its shutdown would be noticed too.
    EXPECT_EQ(Prefs(Prefs::defaultPath()).GetString("token"), "a-users-login");
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (before) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kampus
