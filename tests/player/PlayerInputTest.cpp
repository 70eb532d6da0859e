/*
 * Checks how keyboard, mouse and on-screen controls reach the player's input component, and how
 * windows, chat and the camera mode gate them. Two fixtures build the same world with the HUD: one
 * with input option 1 for keyboard and mouse, one with option 0 for touch. Keys take effect when a
 * frame runs, whereas the HUD buttons change the input flags directly in their pointer events. The
 * game state ties it together: it holds the windows, the orbit camera and the button helper, and
 * it takes the controls from the player and returns them. The last test exercises that helper's
 * forwarding on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/OrbitCamera.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "player/ChatSystem.h"
#include "tests/player/ControlledPlayer.h"

namespace kampus {
namespace {

using test::ControlledPlayer;

// Counts on the first body only. Fired triggers stay in the list, so the number is a running
// total, and later checks compare it with an earlier count.
int jumpsFired(ControlledPlayer& p) {
    const auto& fired = p.body(0).pendingTriggers();
    return int(std::count(fired.begin(), fired.end(), "Jump"));
}

// Searches below the touch controls at any depth. The name must exist there and carry a Button,
// since both lookups are dereferenced directly.
ui::Button& hudButton(ControlledPlayer& p, const std::string& name) {
    return *p.game->MobileControlUI->FindDescendant(name)->GetComponent<ui::Button>();
}

class DesktopModeInput : public ::testing::Test {
protected:
    // The second argument is required here: without the HUD `p.game` stays null, and these tests
    // read it throughout.
    ControlledPlayer p{1, true};
    Input& keys() { return p.engine.input(); }
    // The frame after the release lets the input see the key up, so two taps in a row count as two
    // separate presses.
    void tap(Key k) {
        keys().press(k);
        p.frames(1);
        keys().release(k);
        p.frames(1);
    }
};

TEST_F(DesktopModeInput, WhileTheChatHasTheKeyboardNoKeyReachesThePlayer) {
    auto& chat = p.engine.CreateObject("Chat").AddComponent<ChatSystem>();
    keys().press(Key::W);
    p.frames(1);
    ASSERT_EQ(p.input->Vertical, 1);
    chat.isUserTyping = true;
    // W goes up while the chat is typing, yet `Vertical` is expected to stay 1: the keys are not
    // read at all, rather than read as zero.
    keys().release(Key::W);
    // Each of these keys would leave a trace if it got through: A and S in the axes, shift in
    // `Sprint`, R in the camera mode, H and C in their windows.
    for (Key k : {Key::A, Key::S, Key::D, Key::LeftShift, Key::R, Key::H, Key::C}) keys().press(k);
    p.frames(3);
    EXPECT_EQ(p.input->Vertical, 1) << "the last values stay as they were";
    EXPECT_EQ(p.input->Horizontal, 0);
    EXPECT_FALSE(p.input->Sprint);
    EXPECT_EQ(p.input->cameraMode, CameraMode::FPS);
    EXPECT_FALSE(p.game->MenuUI->activeSelf());
    EXPECT_FALSE(p.game->PcControlUI->activeSelf());
    EXPECT_FALSE(p.game->_playerDisableControl);
}

// The captured pointer cannot reach the interface's buttons: Escape lets it go (and the mouse stops
// looking around), Escape again or a click into the world captures it once more.
TEST_F(DesktopModeInput, EscapeLetsThePointerGoUntilEscapeOrAClickIntoTheWorld) {
    Screen& screen = p.engine.screen();
    p.input->ButtonSwitchCamera();  // to third person and back: both capture the pointer
    p.input->ButtonSwitchCamera();
    ASSERT_EQ(screen.cursorLock, CursorLockMode::Locked);
    tap(Key::Escape);
    EXPECT_EQ(screen.cursorLock, CursorLockMode::None);
    EXPECT_TRUE(screen.cursorVisible);
    // The movement is large on purpose, so that a zero look value can only come from the pointer
    // being free.
    keys().addMouseDelta(40, 10);
    p.frames(1);
    EXPECT_EQ(p.input->CamH, 0) << "a free pointer does not turn the view";
    EXPECT_EQ(p.input->CamV, 0);

    // The button is held across one frame, because the click is noticed when the input component
    // updates.
    keys().pressMouse(0);
    p.frames(1);
    keys().releaseMouse(0);
    EXPECT_EQ(screen.cursorLock, CursorLockMode::Locked);
    EXPECT_FALSE(screen.cursorVisible);
    keys().addMouseDelta(40, 0);
    p.frames(1);
    EXPECT_NE(p.input->CamH, 0) << "captured again, the mouse looks around";

    // The first tap frees the pointer that the click captured, and the second captures it again.
    tap(Key::Escape);
    tap(Key::Escape);
    EXPECT_EQ(screen.cursorLock, CursorLockMode::Locked);
}

// A window opened from a freed pointer takes the controls and gives them back with the pointer
// captured again: one Escape must free it then, not two.
TEST_F(DesktopModeInput, AfterAWindowGaveTheControlsBackOneEscapeFreesThePointer) {
    Screen& screen = p.engine.screen();
    p.input->ButtonSwitchCamera();
    p.input->ButtonSwitchCamera();
    tap(Key::Escape);
    ASSERT_EQ(screen.cursorLock, CursorLockMode::None);
    // Stands in for a window by making the game state's calls directly. The frames after each call
    // let the input component notice that the controls were taken or returned.
    p.game->DisableControll(true, CursorLockMode::None);
    p.frames(2);
    p.game->EnableControll();
    p.frames(2);
    ASSERT_EQ(screen.cursorLock, CursorLockMode::Locked);
    tap(Key::Escape);
    EXPECT_EQ(screen.cursorLock, CursorLockMode::None);
    EXPECT_TRUE(screen.cursorVisible);
}

TEST_F(DesktopModeInput, HOpensTheMenuAndTakesTheControlsButDoesNotCloseIt) {
    tap(Key::H);
    EXPECT_TRUE(p.game->MenuUI->activeSelf());
    EXPECT_TRUE(p.game->_playerDisableControl);
    EXPECT_FALSE(p.controller->enabled());
    EXPECT_FALSE(p.rotator->enabled());
    EXPECT_FALSE(p.capsule->enabled());
    EXPECT_TRUE(p.engine.screen().cursorVisible);
    EXPECT_EQ(p.engine.screen().cursorLock, CursorLockMode::None);

    const Vec3 at = p.root->position();
    tap(Key::H);
    // W is pressed while the menu is open and never released, so the walking after Resume comes
    // from the same held key.
    keys().press(Key::W);
    p.frames(10);
    EXPECT_TRUE(p.game->MenuUI->activeSelf()) << "H again does not close the menu";
    EXPECT_EQ(p.root->position(), at) << "no walking while the menu holds the controls";

    // The menu's own button gives them back.
    p.game->MenuUI->FindDescendant("Resume")->GetComponent<ui::Button>()->Click();
    p.frames(10);
    EXPECT_FALSE(p.game->MenuUI->activeSelf());
    EXPECT_TRUE(p.controller->enabled());
    EXPECT_TRUE(p.rotator->enabled());
    EXPECT_TRUE(p.capsule->enabled());
    EXPECT_EQ(p.engine.screen().cursorLock, CursorLockMode::Locked);
    EXPECT_FALSE(p.engine.screen().cursorVisible);
    // Ten frames at the walking rate cover roughly half a metre, so 0.3 shows real walking rather
    // than settling.
    EXPECT_GT(Vec3::distance(p.root->position(), at), 0.3f);
}

TEST_F(DesktopModeInput, CKeyOpensTheKeyHelpWindowOnlyWhileTheControlsAreFree) {
    tap(Key::H);
    tap(Key::C);
    EXPECT_FALSE(p.game->PcControlUI->activeSelf()) << "a window holds the controls already";
    // Closes the menu that H opened. The count of 1 further down therefore belongs to the key help
    // alone.
    p.game->SwitchMenu();
    tap(Key::C);
    EXPECT_TRUE(p.game->PcControlUI->activeSelf());
    EXPECT_EQ(p.game->windowsCount, 1);
}

TEST_F(DesktopModeInput, SwitchingToThirdPersonAndBackRestoresTheCrosshairAndDeactivatesTheOrbitRig) {
    GameObject& orbit = p.game->tpsCam->gameObject();
    ASSERT_FALSE(orbit.activeSelf());
    // Capturing has to start before the key press, or the message written during the switch would
    // be missed.
    Log::Capture log;
    // Freed beforehand so that the locked state checked below has to come from the switch itself.
    p.engine.screen().cursorLock = CursorLockMode::None;
    tap(Key::R);
    EXPECT_EQ(p.input->cameraMode, CameraMode::TPS);
    EXPECT_FALSE(p.game->centerUI->activeSelf());
    EXPECT_TRUE(orbit.activeSelf());
    EXPECT_GT(orbit.GetComponent<Camera>()->depth, p.camera->depth) << "while active the orbit rig is the view";
    EXPECT_EQ(p.engine.screen().cursorLock, CursorLockMode::Locked);
    // The tap runs two frames, so a count of 1 also shows that the lock is not requested again in
    // the second.
    EXPECT_EQ(log.count("Locking"), 1);
    tap(Key::R);
    EXPECT_EQ(p.input->cameraMode, CameraMode::FPS);
    EXPECT_TRUE(p.game->centerUI->activeSelf());
    EXPECT_FALSE(orbit.activeSelf());
}

TEST_F(DesktopModeInput, TheKeyboardJumpNeedsANewPressForEachJump) {
    keys().press(Key::Space);
    // A jump is over within about a second, so the held key outlasts at least one landing.
    p.frames(120);  // two seconds held: many landings
    EXPECT_EQ(jumpsFired(p), 1);
    keys().release(Key::Space);
    p.frames(1);
    keys().press(Key::Space);
    p.frames(2);
    EXPECT_EQ(jumpsFired(p), 2);
}

TEST_F(DesktopModeInput, TheTouchControlsNeverShowAndTheStickDoesNotDrive) {
    p.frames(30);
    EXPECT_FALSE(p.game->MobileControlUI->activeSelf());
    // `activeSelf` reads the stick's own flag, so a hidden parent alone would not satisfy this.
    EXPECT_FALSE(p.game->joystick->gameObject().activeSelf()) << "the stick is hidden every frame";
}

class TouchModeInput : public ::testing::Test {
protected:
    ControlledPlayer p{0, true};
    void SetUp() override {
        // What the owner's start does in touch mode.
        p.game->MobileControlUI->SetActive(true);
        // The helper forwards to nobody until an input is registered with it, so without this line
        // the jump, run and camera buttons would do nothing.
        p.game->buttonHelper->playerInput = p.input;
        p.frames(1);
    }
};

TEST_F(TouchModeInput, HoldingTheJumpButtonJumpsAgainAtEachLanding) {
    auto& jump = hudButton(p, "ButtonJump");
    jump.PointerDown();
    p.frames(120);
    // The lower bound leaves room for the exact air time: three jumps in two seconds means at
    // least two landings led straight into another jump.
    EXPECT_GE(jumpsFired(p), 3) << "held for two seconds";
    jump.PointerUp();
    // No frame runs between the release and this check, so the flag has to clear inside the
    // pointer event.
    EXPECT_FALSE(p.input->Jump);
    const int before = jumpsFired(p);
    p.frames(60);
    EXPECT_EQ(jumpsFired(p), before);
}

TEST_F(TouchModeInput, TheRunButtonRunsWhileHeld) {
    auto& run = hudButton(p, "ButtonRun");
    run.PointerDown();
    EXPECT_TRUE(p.input->Sprint);
    run.PointerUp();
    EXPECT_FALSE(p.input->Sprint);
}

TEST_F(TouchModeInput, AMouseDragOnTheStickWalksAndOnTheTouchAreaLooks) {
    ui::Joystick& stick = *p.game->joystick;
    ASSERT_TRUE(stick.gameObject().activeInHierarchy());
    // Straight up from the centre of the 220 px stick, to its rim.
    stick.PointerDown(110, 110);
    // Pointer y grows downwards, so moving from 110 to 0 is a push up by the full radius of 110,
    // which gives a `Vertical` of 1.
    stick.PointerMove(110, 0);
    const Vec3 from = p.root->position();
    p.frames(30);
    EXPECT_NEAR(p.input->Vertical, 1, 1e-3);
    EXPECT_TRUE(p.input->Moving);
    EXPECT_GT(p.root->position().z - from.z, 1.5f);
    stick.PointerUp();

    // Looked up by the name constant that the input class itself declares, so the two cannot drift
    // apart.
    auto* area = p.engine.Find(PlayerInput::kTouchAreaName)->GetComponent<ui::TouchArea>();
    const float yaw = p.root->rotation().yawDegrees();
    area->PointerDown(100, 100);
    area->PointerMove(140, 100);  // dragged right
    p.frames(2);
    EXPECT_GT(p.root->rotation().yawDegrees(), yaw) << "a drag to the right turns the body right";
    area->PointerUp();
}

TEST_F(TouchModeInput, TheCameraButtonSwitchesAndTheOrbitRigFollowsTheDrags) {
    hudButton(p, "ButtonCamera").Click();
    EXPECT_EQ(p.input->cameraMode, CameraMode::TPS);
    EXPECT_FALSE(p.game->tpsCam->readMouseAxes) << "touch input feeds the rig through the player's input";
    const float yaw = p.game->tpsCam->yaw;
    auto* area = p.engine.Find(PlayerInput::kTouchAreaName)->GetComponent<ui::TouchArea>();
    area->PointerDown(100, 100);
    // A drag of 60 pixels to the right; only the direction of the turn is checked, not its size.
    area->PointerMove(160, 100);
    p.frames(2);
    EXPECT_GT(p.game->tpsCam->yaw, yaw);
    area->PointerUp();
}

TEST(ButtonHelperTest, ForwardsNothingBeforeThePlayerExistsAndToBothInputsWhenBothAre) {
    // Presses add one and releases take one away, so a total of zero at the end means the releases
    // were forwarded too.
    struct Offline : HeldButtonsInput {
        int jumps = 0, runs = 0;
        void ButtonJump() override { ++jumps; }
        void UnJump() override { --jumps; }
        void ButtonSprint() override { ++runs; }
        void UnSprint() override { --runs; }
    };
    ControlledPlayer p{0, true};
    ButtonHelper& helper = *p.game->buttonHelper;
    // Both targets are still null here, so these calls must return without reaching an input.
    helper.Jump();
    helper.ButtonSwitchCamera();
    EXPECT_FALSE(p.input->Jump) << "nobody registered yet";
    Offline offline;
    helper.playerOfflineInput = &offline;
    helper.playerInput = p.input;
    helper.Jump();
    helper.Run();
    EXPECT_TRUE(p.input->Jump);
    EXPECT_TRUE(p.input->Sprint);
    EXPECT_EQ(offline.jumps, 1);
    EXPECT_EQ(offline.runs, 1);
    helper.UnJump();
    helper.UnRun();
    EXPECT_FALSE(p.input->Jump);
    EXPECT_FALSE(p.input->Sprint);
    EXPECT_EQ(offline.jumps + offline.runs, 0);
}

}  // namespace
}  // namespace kampus

