// duzov's invitation, accepted by a logged-in user, travels into the mini-game's round.
#include <gtest/gtest.h>

#include "scenes/prefabs/DuzovPrefab.h"
#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

TEST(DuzovInvitation, YesLoadsTheMiniGameAndItsRoundStarts) {
    FakeScoreApi api;
    TempDir configDir, prefsDir;
    // The file has to be written before Settings::reload reads it; the temporary stream closes at
    // the end of the statement.
    std::ofstream(configDir / "kampus.json") << nlohmann::json{{"api_root", api.root()}}.dump();
    Settings::reload((configDir / "kampus.json").string());
    SceneRegistry::add("MiniGame1", scenes::BuildMiniGame1);
    Engine engine{testConfig(prefsDir)};
    engine.MakeCurrent();
    auto& session = engine.CreateObject("AuthManager");
    // The session must outlive the scene change, or the mini-game would find no logged-in user and
    // the round wouldn't start.
    session.DontDestroyOnLoad();
    session.AddComponent<AuthManager>().isGuest = false;
    scenes::DialogBox box = scenes::DialogBoxPrefab(engine, nullptr);
    scenes::Duzov duzov = scenes::DuzovPrefab(engine, box, {0, 0, 0}, 0);
    engine.Frame(0);

    duzov.invitation->Check();
    ASSERT_TRUE(pumpUntil(engine, [&] {
        // The predicate itself steps the engine by 0.05 s at each check, so game time moves on and
        // the speech can reach its choice.
        engine.Frame(0.05);
        return box.yes.gameObject().activeInHierarchy();
    })) << "the account speech offers the choice";
    ASSERT_TRUE(box.yes.Click());
    engine.Advance(0.2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MiniGame1");
    auto* round = engine.FindObjectOfType<MiniGame1Controller>(true);
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->starttingPanel->activeInHierarchy()) << "a logged-in user's round starts";
    EXPECT_FALSE(round->notLoginPanel->activeInHierarchy());
    // Settings are shared by the whole process, so the values read from this test's folder are
    // dropped before other tests run.
    Settings::reload("");
}

}  // namespace
}  // namespace kampus::test
