// The movement and camera parts of the player across a server and two desktop clients: who drives,
// who renders, what the server keeps, and what a desktop shows of the touch controls.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/log/Log.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Joystick.h"
#include "player/HeadBob.h"
#include "player/PlayerCameraRotator.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

// Runs a server and two guest clients in one process and compares the copies of the same player
// that each of them holds. The fixture joins both clients and steps every engine for a second, so
// a test starts with settled bodies. A test then feeds keys into one client's input and chooses
// which engines to step: stepping the first client alone shows what it does by itself, while
// stepping all of them lets the server pass the result on. Copies of one player are matched across
// engines by connection id.
GameManager& gameOf(GameClient& c) { return *c.engine().FindObjectOfType<GameManager>(true); }

class PlayerControlsTest : public OneServerWorld {
protected:
    void SetUp() override {
        first.asGuest("Satu");
        second.asGuest("Dua");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference
        // own() and playerOf() without checking them again.
        ASSERT_TRUE(joinAll({&first, &second}));
        stepFor(engines(), 1.0);  // both bodies stand on the spawn point
    }
    std::vector<Engine*> engines() { return enginesOf({&first, &second}); }
    GameClient first, second;
};

TEST_F(PlayerControlsTest, OnlyTheOwnCopyDrivesRendersAndBobsAndTheServerKeepsNoClientParts) {
    for (GameClient* c : {&first, &second})
        for (PlayerStat* p : c->players()) {
            GameObject& body = p->gameObject();
            // own() and players() hand out the same objects within one client, so comparing
            // addresses tells the own copy from an observer's. Two clients with two players each
            // give four combinations.
            const bool own = p == c->own();
            EXPECT_EQ(body.GetComponent<PlayerCameraRotator>()->enabled(), own);
            EXPECT_EQ(body.FindChild("CameraRig")->GetComponent<HeadBob>()->enabled(), own);
            EXPECT_EQ(body.FindChild("CameraRig")->child(0).GetComponent<Camera>()->enabled(), own)
                << "an observer's copy never renders";
        }
    for (GameClient* c : {&first, &second}) {
        // The client's connection id is the key under which the server finds its own copy of that
        // player.
        GameObject& serverCopy = server.playerOf(c->connectionId())->gameObject();
        EXPECT_EQ(serverCopy.GetComponentInChildren<HeadBob>(true), nullptr);
        EXPECT_EQ(serverCopy.FindChild("CameraRig"), nullptr) << "the server draws nothing";
        // Unlike the camera rig, these two components still exist on the server and are merely
        // disabled, so the test reads enabled() where it expected null above.
        EXPECT_FALSE(serverCopy.GetComponent<PlayerInput>()->enabled());
        EXPECT_FALSE(serverCopy.GetComponent<PlayerCharacterController>()->enabled());
    }
    EXPECT_EQ(gameOf(first).tpsCam->followTarget(), &first.own()->gameObject()) << "the orbit rig follows the own body";
    EXPECT_EQ(gameOf(first)._currentPlayer, &first.own()->gameObject());
    EXPECT_EQ(gameOf(second)._currentPlayer, &second.own()->gameObject());
}

TEST_F(PlayerControlsTest, WalkingOnTheOwnerReachesTheServerAndTheOtherClientWithTheWalkPose) {
    GameObject& walker = first.own()->gameObject();
    const Vec3 from = walker.position();
    first.engine().input().press(Key::W);
    // The server and the other client stand still here, so the distance comes from the owner's
    // input alone. More than 1.5 units in 0.5 s means a speed above 3 units per second.
    stepFor({&first.engine()}, 0.5);
    const Vec3 to = walker.position();
    EXPECT_GT(Vec3::distance(from, to), 1.5f);
    EXPECT_NEAR(to.y, from.y, 0.05f) << "stays on the ground";
    PlayerStat& seen = *second.playerOf(first.connectionId());
    // W is still held while all engines step, so the walker keeps moving. Position and pose must
    // both hold in the same check, since either could arrive first.
    ASSERT_TRUE(stepUntil(engines(), [&] {
        return Vec3::distance(seen.gameObject().position(), from) > 1.5f && seen._animator[0]->animator->GetBool("Walk");
    }, kPatience)) << "the other client sees the body walking away";
    first.engine().input().release(Key::W);
    ASSERT_TRUE(stepUntil(engines(), [&] {
        return !seen._animator[0]->animator->GetBool("Walk") &&
               Vec3::distance(seen.gameObject().position(), walker.position()) < 0.05f;
    }, kPatience)) << "and standing where it stopped";
    // The observer's copy never moved the body itself: its collider is off.
    EXPECT_FALSE(seen.gameObject().GetComponent<CharacterController>()->enabled());
}

TEST_F(PlayerControlsTest, AnOpenFileDialogHoldsTheControlsUntilItCompletes) {
    GameObject& walker = first.own()->gameObject();
    auto& dialog = first.engine().service<FileDialog>();
    // The in-window kind puts the browser inside the engine, where the test can find its
    // FileBrowserPanel and cancel it.
    dialog.setKind(FileDialogKind::InWindow);
    dialog.OpenFilePanel({"Select Class Material", "", "", {"pdf"}});
    stepFor({&first.engine()}, 0.1);
    EXPECT_TRUE(first.engine().screen().cursorVisible) << "the pointer is free for the browser";
    const Vec3 from = walker.position();
    // The key stays down across the closing of the dialog. The later movement therefore proves
    // that held input works again without a new press.
    first.engine().input().press(Key::W);
    stepFor({&first.engine()}, 0.5);
    EXPECT_LT(Vec3::distance(from, walker.position()), 0.05f) << "walked while the dialog was open";
    first.engine().FindObjectOfType<FileBrowserPanel>()->Cancel();
    stepFor({&first.engine()}, 0.5);
    first.engine().input().release(Key::W);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_GT(Vec3::distance(from, walker.position()), 1.0f) << "the controls came back";
    EXPECT_EQ(gameOf(first).windowsCount, 0);

    // Opened from a window that holds the controls itself, closing the dialog keeps them held.
    gameOf(first).DisableLikeGalery();
    // The hold taken just before is the one that must survive: the window count ends at 1 here,
    // where the first round ended at 0.
    dialog.OpenFilePanel({"Select Class Material", "", "", {"pdf"}});
    stepFor({&first.engine()}, 0.1);
    first.engine().FindObjectOfType<FileBrowserPanel>()->Cancel();
    stepFor({&first.engine()}, 0.1);
    // Measured after the dialog has closed, so the distance covers just the half second in which W
    // is pressed.
    const Vec3 still = walker.position();
    first.engine().input().press(Key::W);
    stepFor({&first.engine()}, 0.5);
    first.engine().input().release(Key::W);
    EXPECT_LT(Vec3::distance(still, walker.position()), 0.05f);
    EXPECT_TRUE(first.engine().screen().cursorVisible);
    EXPECT_EQ(gameOf(first).windowsCount, 1);
}

TEST_F(PlayerControlsTest, ADesktopNeverShowsTheTouchControlsAndEveryArrivalLocksThePointer) {
    GameManager& game = gameOf(first);
    EXPECT_FALSE(game.MobileControlUI->activeSelf());
    EXPECT_FALSE(game.joystick->gameObject().activeSelf());
    EXPECT_TRUE(game.WindowsControllTips->activeSelf());
    EXPECT_EQ(game.buttonHelper->playerInput, nullptr) << "only touch mode registers the buttons' target";

    // A window frees the pointer; a third player's arrival captures it again.
    first.engine().screen().cursorLock = CursorLockMode::None;
    // Both cursor fields are put by hand into the freed state. The checks further down can then
    // pass only if the arrival changed them back.
    first.engine().screen().cursorVisible = true;
    GameClient third;
    third.asGuest("Tiga");
    // Capturing starts before the third client enters, so lines logged during its arrival are
    // included.
    Log::Capture log;
    third.enter(kScene);
    // The fixture's engines() knows two clients; without this list the third would never be
    // stepped.
    auto all = enginesOf({&first, &second, &third});
    // Stops as soon as the own body exists. A fixed, longer step could run past the short time in
    // which movement and collider are still off.
    ASSERT_TRUE(stepUntil(all, [&] { return third.own() != nullptr; }, kPatience));
    // The newcomer's body is being moved to the spawn: movement and collider stay off until it is there.
    GameObject& newcomer = third.own()->gameObject();
    EXPECT_FALSE(newcomer.GetComponent<PlayerCharacterController>()->enabled());
    EXPECT_FALSE(newcomer.GetComponent<CharacterController>()->enabled());
    // The pointer belongs to the first client, so the wait is for the newcomer's copy to appear
    // there, not merely on the server.
    ASSERT_TRUE(stepUntil(all, [&] { return first.playerOf(third.connectionId()) != nullptr; }, kPatience));
    EXPECT_TRUE(log.contains("Input is PC"));
    EXPECT_EQ(first.engine().screen().cursorLock, CursorLockMode::Locked);
    EXPECT_FALSE(first.engine().screen().cursorVisible);
    // The move to the spawn ends well within this second: PlayerStatTest has the body placed at
    // 0.5 s and movement back at 0.7 s.
    stepFor(all, 1.0);
    EXPECT_TRUE(newcomer.GetComponent<PlayerCharacterController>()->enabled());
    EXPECT_TRUE(newcomer.GetComponent<CharacterController>()->enabled());
    EXPECT_FALSE(game.MobileControlUI->activeSelf());
    EXPECT_FALSE(game.joystick->gameObject().activeSelf());
}

}  // namespace
}  // namespace kampus::test
