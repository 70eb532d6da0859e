// The controls the game state switches, the H key's menu in every phase of the round, and the
// field of view while running.
#include <gtest/gtest.h>

#include "minigame/PlayerOfflineCameraRotator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/CharacterController.h"
#include "tests/minigame/MiniGameFixture.h"

namespace kampus::test {
namespace {

// The two helpers are not opposites. If just one or two of the movement, look and body components
// are enabled, both return false, so a partial switch fails whichever one a test expects.
class Controls : public ::testing::Test {
protected:
    bool controlsOn() const {
        return scene.controller->enabled() &&
               scene.player->GetComponent<PlayerOfflineCameraRotator>()->enabled() &&
               scene.player->GetComponent<CharacterController>()->enabled();
    }
    bool controlsOff() const {
        return !scene.controller->enabled() &&
               !scene.player->GetComponent<PlayerOfflineCameraRotator>()->enabled() &&
               !scene.player->GetComponent<CharacterController>()->enabled();
    }
    FakeScoreApi api;
    MiniGameScene scene{api.root()};
};

TEST_F(Controls, DisableControllSwitchesOffMovementLookAndBody) {
    scene.runUntil(7.5);
    ASSERT_TRUE(controlsOn());
    // Set by hand so that the later false proves DisableControll cleared it, rather than it never
    // having been true.
    scene.controller->ismoving = true;
    scene.game->DisableControll(true, CursorLockMode::None);
    EXPECT_TRUE(controlsOff());
    EXPECT_FALSE(scene.controller->ismoving);
    EXPECT_TRUE(scene.engine.screen().cursorVisible);
    EXPECT_EQ(scene.engine.screen().cursorLock, CursorLockMode::None);
    scene.game->EnableControll();
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(scene.engine.screen().cursorVisible);
    EXPECT_EQ(scene.engine.screen().cursorLock, CursorLockMode::Locked);
}

TEST_F(Controls, HOpensTheMenuAndHAgainGivesTheControlsInEveryPhase) {
    struct Phase {
        const char* what;
        double at;  // seconds after the start (0: run to the end)
    };
    // The start countdown lasts until 7 s and the round until 57 s, so 3 and 20 fall inside their
    // phases. During the countdown and after the end the controls are already off when H is
    // pressed, yet the second H must still enable them.
    for (const Phase& p : {Phase{"start countdown", 3}, Phase{"round", 20}, Phase{"after the end", 0}}) {
        SCOPED_TRACE(p.what);
        FakeScoreApi api2;
        MiniGameScene s(api2.root());
        if (p.at > 0) s.runUntil(p.at);
        else s.runToEnd();
        s.tapKey(Key::H);
        EXPECT_TRUE(s.shown(s.game->MenuUI));
        EXPECT_TRUE(s.round->ispause);
        EXPECT_TRUE(s.game->_playerDisableControl);
        EXPECT_FALSE(s.controller->enabled());
        s.tapKey(Key::H);
        EXPECT_FALSE(s.shown(s.game->MenuUI));
        EXPECT_FALSE(s.round->ispause);
        EXPECT_FALSE(s.game->_playerDisableControl);
        EXPECT_TRUE(s.controller->enabled()) << "the second H enables the controls";
        s.waitIdle();
    }
}

TEST_F(Controls, ShiftRunsOnlyWhenMoving) {
    scene.runUntil(7.5);
    Camera* camera = scene.player->GetComponentInChildren<Camera>(true);
    auto& in = scene.engine.input();
    // Shift is held alone first, so the unchanged field of view of 60 shows that the key by itself
    // doesn't count as running. W is added afterwards with Shift still down.
    in.press(Key::LeftShift);
    scene.engine.Advance(0.2, MiniGameScene::kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "Shift standing still";
    EXPECT_FALSE(scene.controller->ismoving);
    // The running and walking distances both cover 0.2 s of game time, so their ratio is the ratio
    // of the speeds.
    const Vec3 before = scene.player->position();
    in.press(Key::W);
    scene.engine.Advance(0.2, MiniGameScene::kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70) << "Shift while moving";
    EXPECT_TRUE(scene.controller->ismoving);
    const float run = (scene.player->position() - before).length();
    in.release(Key::LeftShift);
    const Vec3 walkStart = scene.player->position();
    scene.engine.Advance(0.2, MiniGameScene::kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    const float walk = (scene.player->position() - walkStart).length();
    // The tolerance is a fifth of the walked distance: after a walk of 1.0, a run between 1.8 and
    // 2.2 passes. This leaves room for the frames in which the speed changes.
    EXPECT_NEAR(run, 2 * walk, 0.2f * walk) << "running doubles the walking speed";
    in.release(Key::W);
}

TEST_F(Controls, TheMenuButtonsLeaveOrRestart) {
    // Without a reply set, the fake API answers 404 on this endpoint, so it has to be in place
    // before the round ends.
    api.answer(protocol::kSetHiScoreUrl, kStored);
    scene.runToEnd();
    scene.waitIdle();
    ASSERT_TRUE(scene.round->btnplayagain->Click());
    // The scene change is checked after one more frame, which gives the load requested by the
    // click a chance to happen.
    scene.engine.Frame(MiniGameScene::kFrame);
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "MiniGame1");
    // The pointers in scene were taken when it was constructed and don't follow a reload, so the
    // new round, and below it the manager, are looked up in the engine.
    MiniGame1Controller* fresh = scene.engine.FindObjectOfType<MiniGame1Controller>(true);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->isend) << "a fresh round";
    EXPECT_EQ(fresh->score, 0);
    MiniGame1GameManager::_instace.of(scene.engine)->MainMenu();
    scene.engine.Frame(MiniGameScene::kFrame);
    EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Dalam Gedung");
}

}  // namespace
}  // namespace kampus::test
