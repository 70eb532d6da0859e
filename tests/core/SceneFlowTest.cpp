/*
 * Covers the helpers around scene changes: the timed loader, objects that persist by name, the
 * loading panel, the confirm dialog, and the frame rate and resolution setup. Scenes are
 * registered as builder functions under a name, and loading that name runs the builder on the
 * engine. The loader learns its destination from the "targetScene" preference, and its delay is
 * engine time, which the tests advance themselves.
 */
#include <gtest/gtest.h>

#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/LoadingApi.h"
#include "core/NotificationSystem.h"
#include "core/ResolutionChanger.h"
#include "core/SceneLoader.h"
#include "core/SetFpsLimit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    // The registry is static and outlives the engine of each test, so the builders receive their
    // engine as an argument and capture nothing.
    static void SetUpTestSuite() {
        SceneRegistry::add("LoaderScene", [](Engine& e) { e.CreateObject("Loader").AddComponent<SceneLoader>(); });
        SceneRegistry::add("Target", [](Engine& e) {
            e.CreateObject("target-object");
            e.CreateObject("Music").AddComponent<DoNotDestroyOnLoad_perName>();
        });
        SceneRegistry::add("Other", [](Engine& e) { e.CreateObject("Music").AddComponent<DoNotDestroyOnLoad_perName>(); });
    }
    // Clearing the override here works even when a test stops early at a failed assertion.
    void TearDown() override { Platform::ClearOverride(); }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_F(SceneFlowTest, LoaderWaitsThreeSecondsOfEngineTimeThenLoadsTheTarget) {
    engine.prefs().SetString("targetScene", "Target");
    engine.scenes().LoadSceneNow("LoaderScene");
    // The delay is three seconds: 2.9 falls just short, and the further 0.2 brings the total to
    // 3.1.
    engine.Advance(2.9);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    engine.Advance(0.2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Target");
    EXPECT_NE(engine.Find("target-object"), nullptr);
}

TEST_F(SceneFlowTest, EmptyTargetTriesAnEmptyNameAndStaysInTheLoader) {
    Log::Capture log;
    // No target has been stored, so the loader asks for a scene with an empty name. That attempt
    // logs a line and leaves the active scene in place.
    engine.scenes().LoadSceneNow("LoaderScene");
    engine.Advance(3.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
    EXPECT_TRUE(log.contains("Scene ''"));
}

TEST_F(SceneFlowTest, FirstObjectOfANameSurvivesAndLaterCopiesVanish) {
    engine.scenes().LoadSceneNow("Target");
    engine.Frame(0.016);
    GameObject* first = engine.Find("Music");
    ASSERT_NE(first, nullptr);
    // Every one of these scenes builds its own "Music", so each load produces a copy that has to
    // give way to the first.
    for (const char* scene : {"Other", "Target", "Other"}) {
        engine.scenes().LoadSceneNow(scene);
        engine.Frame(0.016);
        int music = 0;
        for (auto& r : engine.roots())
            if (r->name == "Music" && !r->destroyed()) ++music;
        EXPECT_EQ(music, 1) << scene;
        // Comparing pointers shows that the original object survived, not merely that one object
        // of that name is left.
        EXPECT_EQ(engine.Find("Music"), first) << scene;
    }
}

TEST_F(SceneFlowTest, LoadingIndicatorIsNotCounted) {
    auto& l = engine.CreateObject("LoadingApi").AddComponent<LoadingApi>();
    l.panel = &engine.CreateObject("panel");
    l.panel->SetActive(false);
    engine.Frame(0);
    ASSERT_EQ(LoadingApi::instace.get(), &l);
    // Two shows followed by one disable must hide the panel: it is a plain on/off state, unlike
    // the window count in GameManager. A further disable changes nothing.
    LoadingApi::instace->showLoading();
    LoadingApi::instace->showLoading();
    LoadingApi::instace->DisableLoading();
    EXPECT_FALSE(l.panel->activeSelf());
    LoadingApi::instace->DisableLoading();
    EXPECT_FALSE(l.panel->activeSelf());
}

TEST_F(SceneFlowTest, ConfirmRunsOnlyTheLastActionAndEveryPress) {
    auto& n = engine.CreateObject("Notif").AddComponent<NotificationSystem>();
    n.confirmPanel = &engine.CreateObject("confirm");
    auto& title = engine.CreateObject("t").AddComponent<ui::Text>();
    n.ttitleConfirm = &title;
    engine.Frame(0);
    int first = 0, second = 0;
    // The second dialog replaces the action of the first, and Confirm keeps the action after
    // running it, so two presses give first 0 and second 2.
    NotificationSystem::instance->ShowConfirmDialog([&] { ++first; }, "Hapus?", "Yakin");
    NotificationSystem::instance->ShowConfirmDialog([&] { ++second; }, "Publish?", "Yakin");
    n.Confirm();
    n.Confirm();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(title.text, "Publish?");
    EXPECT_TRUE(n.confirmPanel->activeSelf()) << "Confirm does not hide the panel";
}

TEST_F(SceneFlowTest, FpsCapAndResolutionToggle) {
    // 2560x1440 is both the last and the largest entry, and it is the one expected at startup. The
    // windowed 1280x720 is not in the list, so that size does not come from it.
    engine.screen().resolutions = {{800, 600}, {1920, 1080}, {2560, 1440}};
    Log::Capture log;
    engine.CreateObject("fps").AddComponent<SetFpsLimit>();
    auto& rc = engine.CreateObject("res").AddComponent<ResolutionChanger>();
    auto& button = engine.CreateObject("btn").AddComponent<ui::Button>();
    // Starts off, so the later check proves that ResolutionChanger switched it on.
    button.interactable = false;
    rc.switchResolutionButton = &button;
    engine.Frame(0.016);
    EXPECT_EQ(engine.screen().targetFrameRate, 60);
    EXPECT_TRUE(log.contains("Setting FPS"));
    EXPECT_EQ(engine.screen().current, (Resolution{2560, 1440}));
    EXPECT_EQ(engine.screen().mode, FullScreenMode::FullScreenWindow);
    EXPECT_TRUE(button.interactable) << "the desktop build counts as Windows";
    button.Click();
    EXPECT_EQ(engine.screen().current, (Resolution{1280, 720}));
    EXPECT_EQ(engine.screen().mode, FullScreenMode::Windowed);
    button.Click();
    EXPECT_EQ(engine.screen().current, (Resolution{2560, 1440}));
}

TEST_F(SceneFlowTest, ResolutionToggleIsHiddenOnAndroid) {
    // The override has to be in place before the frame in which the component starts.
    Platform::SetOverride(PlatformKind::Android);
    // The initial value is remembered, so the test holds whatever resolution the engine begins
    // with.
    const Resolution before = engine.screen().current;
    auto& rc = engine.CreateObject("res").AddComponent<ResolutionChanger>();
    auto& button = engine.CreateObject("btn").AddComponent<ui::Button>();
    rc.switchResolutionButton = &button;
    engine.Frame(0.016);
    EXPECT_EQ(engine.screen().current, before);
    EXPECT_FALSE(button.gameObject().activeSelf());
    EXPECT_FALSE(button.interactable);
}

}  // namespace
}  // namespace kampus
