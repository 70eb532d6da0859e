/*
 * Pins down how open windows take the controls and the cursor from the player and give them back.
 * DisableControll raises a counter and EnableControll lowers it; while it is above zero, every
 * frame switches the controls off again, so closing one of two windows does not free the player.
 * The tests change the counter, run a frame, and then read the fake controls, the camera and the
 * engine's screen state.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PlayerControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class FakeControls : public Component, public PlayerControls {
public:
    void SetControlsEnabled(bool on) override {
        enabledNow = on;
        // Counts every call, even one that repeats the current value, so a test can tell "not
        // called" from "called with the same value".
        ++switches;
    }
    bool enabledNow = true;
    int switches = 0;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        cam = &engine.CreateObject("tpsCam").AddComponent<OrbitCamera>();
        gm->tpsCam = cam;
        engine.Frame(0.016);
    }
    void joinPlayer() {
        auto& player = engine.CreateObject("Player");
        // The controls sit on a child, so the manager has to search below the player object to
        // find them.
        controls = &player.AddChild("body").AddComponent<FakeControls>();
        gm->_currentPlayer = &player;
        engine.Frame(0.016);
    }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameManager* gm = nullptr;
    OrbitCamera* cam = nullptr;
    FakeControls* controls = nullptr;
};

TEST_F(GameManagerTest, RegistersAsTheSceneInstanceAndReadsTheInputMode) {
    EXPECT_EQ(GameManager::_instace.get(), gm);
    EXPECT_EQ(gm->_inputMode, 1) << "a fresh installation reads mouse-and-keyboard";
    engine.prefs().SetInt("InputOption", 0);
    // The newer manager takes over the static instance. Destroying it leaves that instance null
    // although gm is still alive, so gm does not get its place back.
    auto& second = engine.CreateObject("gm2").AddComponent<GameManager>();
    engine.Frame(0.016);
    EXPECT_EQ(second._inputMode, 0);
    second.gameObject().Destroy();
    engine.Frame(0.016);
    EXPECT_EQ(GameManager::_instace.get(), nullptr) << "the last one created wrote itself and cleared itself";
}

TEST_F(GameManagerTest, TwoWindowsOpenOneClosedKeepsTheControlsOffEveryFrame) {
    joinPlayer();
    Log::Capture log;
    gm->DisableControll(true, CursorLockMode::None);
    gm->DisableControll(true, CursorLockMode::None);
    EXPECT_EQ(log.count("Enabling Cursor"), 2);
    gm->EnableControll();
    EXPECT_EQ(gm->windowsCount, 1);
    EXPECT_TRUE(controls->enabledNow) << "EnableControll itself switches them on…";
    engine.Frame(0.016);
    EXPECT_FALSE(controls->enabledNow) << "…and the frame switches them off again";
    EXPECT_FALSE(cam->enabled());
    EXPECT_TRUE(engine.screen().cursorVisible);
    EXPECT_EQ(engine.screen().cursorLock, CursorLockMode::None);
    gm->EnableControll();
    engine.Frame(0.016);
    EXPECT_EQ(gm->windowsCount, 0);
    EXPECT_TRUE(controls->enabledNow);
    EXPECT_TRUE(cam->enabled());
    EXPECT_FALSE(engine.screen().cursorVisible);
    EXPECT_EQ(engine.screen().cursorLock, CursorLockMode::Locked);
}

TEST_F(GameManagerTest, EnableWithoutDisableGoesNegativeAndTheNextDisableReachesZero) {
    joinPlayer();
    // The count has no floor: it goes from 0 to -1, and the next disable brings it to 0. The
    // controls are then flagged as disabled, but the per-frame switching needs a count above zero.
    gm->EnableControll();
    EXPECT_EQ(gm->windowsCount, -1);
    gm->DisableControll(true, CursorLockMode::None);
    EXPECT_EQ(gm->windowsCount, 0);
    EXPECT_TRUE(gm->_playerDisableControl);
    const int switches = controls->switches;
    engine.Frame(0.016);
    EXPECT_EQ(controls->switches, switches) << "no per-frame enforcement at zero";
}

TEST_F(GameManagerTest, EnableBeforeThePlayerExistsChangesNothing) {
    // No player has joined, so EnableControll leaves both the count of 1 and the flag as they are.
    gm->DisableControll(false, CursorLockMode::None);
    gm->EnableControll();
    EXPECT_EQ(gm->windowsCount, 1);
    EXPECT_TRUE(gm->_playerDisableControl);
}

TEST_F(GameManagerTest, TouchModeNeverTouchesTheCursor) {
    gm->_inputMode = 0;
    joinPlayer();
    // Confined is neither the None that disabling asks for nor the Locked that enabling sets, so a
    // write by either call would show.
    engine.screen().cursorLock = CursorLockMode::Confined;
    engine.screen().cursorVisible = false;
    Log::Capture log;
    gm->DisableControll(true, CursorLockMode::None);
    gm->EnableControll();
    EXPECT_EQ(engine.screen().cursorLock, CursorLockMode::Confined);
    EXPECT_FALSE(engine.screen().cursorVisible);
    EXPECT_FALSE(log.contains("Cursor"));
}

TEST_F(GameManagerTest, MenuToggleTakesAndGivesBackTheControls) {
    joinPlayer();
    gm->MenuUI = &engine.CreateObject("Menu");
    // The menu starts hidden, so the first toggle opens it and raises the count to 1, and the
    // second closes it and returns to 0.
    gm->MenuUI->SetActive(false);
    gm->SwitchMenu();
    EXPECT_TRUE(gm->MenuUI->activeSelf());
    EXPECT_EQ(gm->windowsCount, 1);
    gm->SwitchMenu();
    EXPECT_FALSE(gm->MenuUI->activeSelf());
    EXPECT_EQ(gm->windowsCount, 0);
}

TEST_F(GameManagerTest, JoinListsAreHiddenAndShown) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    // Each object starts in the opposite of its expected state, so the checks cannot pass unless
    // InitGameUI acts on both lists.
    b.SetActive(false);
    gm->UIToDisableAtPlayerJoin = {&a};
    gm->UIToEnableAtPlayerJoin = {&b};
    gm->InitGameUI();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace kampus
