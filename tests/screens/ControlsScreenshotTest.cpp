// Walking, running, jumping and both camera modes in a real window, driven by the keyboard and mouse
// events SDL would deliver. With KAMPUS_SCREENSHOT_DIR set, the 1280 x 720 pictures are written there
// (walk.png, run.png, jump.png, first-person.png, third-person.png in docs/ come from this test).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/PixelImage.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "player/PlayerPrefab.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/PlayerHudPrefab.h"
#include "tests/render/WindowFixture.h"

namespace kampus {
namespace {

// Builds a small outdoor scene with two player bodies and the HUD, wires one body up as the
// player's own, and then sends SDL events and runs frames to see how positions, cameras and
// pictures change. The own body is driven by events, while the friend's is driven by writing the
// fields of its disabled input component. Each frame stands for 1/60 s, so frame counts serve as
// times. Set-up ends with the body at rest, so tests can measure from at(). The touch variant
// changes only the input option and shares everything else.
class ControlsInAWindow : public render::test::WindowFixture {
protected:
    // Asked for during SetUp, when the derived object is complete, so an override takes effect.
    // Here 1 brings the keyboard hints and 0 the touch controls.
    virtual int inputOption() const { return 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        // Stored before any body or HUD is made, so that whatever reads the option on starting
        // finds this test's choice.
        engine.prefs().SetInt("InputOption", inputOption());
        scenes::MakeSun(engine);
        scenes::MakeGround(engine, 120, {0.55f, 0.62f, 0.5f, 1});
        scenes::MakeBuilding(engine, "Gedung", {0, 0, 24}, {18, 9, 8}, {0.93f, 0.9f, 0.82f, 1}, {0.6f, 0.25f, 0.2f, 1});
        scenes::MakeTree(engine, {-6, 0, 12}, 5);
        scenes::MakeTree(engine, {7, 0, 9}, 6);
        // A friend standing a few steps ahead, to be seen in first person.
        friendBody = &PlayerPrefab(engine);
        friendBody->localPosition = {1.5f, 0.02f, 6};
        friendBody->localRotation = Quat::euler(0, 200, 0);
        // Moved by its values alone, never by this keyboard.
        friendBody->GetComponent<PlayerInput>()->SetEnabled(false);

        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        auto& hud = canvas("HUD");
        scenes::PlayerHudPrefab(engine, hud, *game);
        player = &PlayerPrefab(engine);
        player->localPosition = {0, 0.02f, 0};
        // What the owning client's start does: its rig on, the game state's player, the orbit target.
        player->FindChild("CameraRig")->SetActive(true);
        game->_currentPlayer = player;
        game->tpsCam->SetFollowTarget(player);
        // ... and its input's start: the hints for the keyboard, the touch controls for a touch screen.
        if (inputOption() == 1) {
            game->WindowsControllTips->SetActive(true);
        } else {
            game->MobileControlUI->SetActive(true);
            // The on-screen buttons need to know whose input they drive, and here that is the own
            // body's, not the friend's.
            game->buttonHelper->playerInput = player->GetComponent<PlayerInput>();
        }
        input = player->GetComponent<PlayerInput>();
        eye = player->FindChild("CameraRig")->child(0).GetComponent<Camera>();
        openWindow();
        // Half a second for the body to drop the 0.02 it was placed above the ground. Tests take
        // their ground height after this.
        frames(30);  // stands on the ground
    }
    // Sends a single event and runs no frame, so a key stays held until the matching call with
    // down false. The fixture's key() presses and releases in one go.
    void keyEvent(SDL_Keycode sym, SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        push(e);
    }
    // The relative part carries the movement. The absolute position is counted from the centre of
    // the 1280 x 720 window on each call and does not add up over calls.
    void mouseMotion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = 640 + dx;
        e.motion.y = 360 + dy;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    // Captures and checks the size even when no directory is set, so drawing is exercised on every
    // run. Only the writing depends on the variable.
    void shoot(const std::string& name) {
        const render::PixelImage frame = window->captureFrame();
        ASSERT_EQ(frame.width, 1280);
        ASSERT_EQ(frame.height, 720);
        if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
            EXPECT_TRUE(render::writePng(std::string(shots) + "/" + name, frame));
        }
    }
    Vec3 at() const { return player->position(); }

    GameManager* game = nullptr;
    GameObject* friendBody = nullptr;
    GameObject* player = nullptr;
    PlayerInput* input = nullptr;
    Camera* eye = nullptr;
};

TEST_F(ControlsInAWindow, WalkAndRunWithTheKeysTheViewWidensWhileRunning) {
    // The friend crosses in front, in profile, walking and then running beside us.
    PlayerInput& theirs = *friendBody->GetComponent<PlayerInput>();
    // Placed to the right and turned to 270 degrees, the friend heads across the view towards the
    // left.
    friendBody->SetPosition({5, 0.02f, 14});
    friendBody->SetRotation(Quat::euler(0, 270, 0));
    // Nothing resets this value while the component is disabled, so the friend keeps walking
    // through the frames below.
    theirs.Vertical = 1;
    const Vec3 start = at();
    keyEvent(SDLK_w, SDL_SCANCODE_W, true);
    frames(30);
    // The body has not been turned, so forward is +z. Thirty frames are 0.5 s, and the expected 2
    // units mean a speed of 4 per second.
    const float walked = at().z - start.z;
    EXPECT_NEAR(walked, 2, 0.3f) << "half a second of walking";
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
    EXPECT_EQ(Camera::current(engine), eye) << "the eye of the own body renders";
    shoot("walk.png");

    keyEvent(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true);
    theirs.Sprint = true;
    const Vec3 from = at();
    frames(30);
    // The same 30 frames should cover about 4 units now. The distance is compared with the
    // measured walk rather than a fixed number.
    EXPECT_NEAR(at().z - from.z, 2 * walked, 0.4f) << "running is twice as fast";
    EXPECT_FLOAT_EQ(eye->fieldOfView, 70);
    shoot("run.png");
    keyEvent(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false);
    keyEvent(SDLK_w, SDL_SCANCODE_W, false);
    frames(2);
    // Two frames after the keys are released the view must be back at exactly 60, so a slow easing
    // back would fail here.
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
}

TEST_F(ControlsInAWindow, TheMouseTurnsAndTiltsTheFirstPersonView) {
    const float yaw = player->rotation().yawDegrees();
    mouseMotion(40, 0);
    frames(1);
    EXPECT_GT(player->rotation().yawDegrees(), yaw) << "mouse right turns the body right";
    // The view's forward vector is compared by its y part, which grows as the eye tilts up.
    const Vec3 before = eye->gameObject().forward();
    mouseMotion(0, -30);  // up on the screen
    frames(1);
    EXPECT_GT(eye->gameObject().forward().y, before.y) << "mouse up tilts the view up";
    // Takes back both earlier movements, so that the picture is shot from about the starting view.
    mouseMotion(0, 30);
    mouseMotion(-40, 0);
    frames(2);
    EXPECT_TRUE(game->centerUI->activeInHierarchy());
    shoot("first-person.png");
}

TEST_F(ControlsInAWindow, RSwitchesToTheOrbitRigAndSpaceJumps) {
    keyEvent(SDLK_r, SDL_SCANCODE_R, true);
    // A frame between press and release lets the game see the key down. Without it both events
    // would arrive in the same frame.
    frames(1);
    keyEvent(SDLK_r, SDL_SCANCODE_R, false);
    frames(2);
    // Fatal, because the checks and the picture below make sense only with the orbit camera on.
    ASSERT_EQ(input->cameraMode, CameraMode::TPS);
    EXPECT_EQ(Camera::current(engine), game->tpsCam->gameObject().GetComponent<Camera>()) << "the orbit rig renders";
    EXPECT_FALSE(game->centerUI->activeInHierarchy());
    mouseMotion(-60, 0);  // orbit around a little to see the body from its side
    frames(10);
    shoot("third-person.png");

    const float ground = at().y;
    keyEvent(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    frames(1);
    // Released after one frame, so that the body makes a single jump and can be found at rest
    // later.
    keyEvent(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
    float top = ground;
    for (int i = 0; i < 9; ++i) {
        frames(1);
        top = std::max(top, at().y);
    }
    // Ten frames, or about 0.17 s, have passed since the key went down, early enough for the body
    // still to be well above the ground.
    EXPECT_GT(at().y - ground, 0.5f) << "in the air";
    // A full second, long enough to come down and settle before the landing is checked.
    frames(60);
    EXPECT_NEAR(at().y, ground, 0.05f) << "and down again";
    EXPECT_TRUE(player->GetComponent<CharacterController>()->isGrounded());
}

TEST_F(ControlsInAWindow, AFriendJumpsInFrontOfTheFirstPersonView) {
    PlayerInput& theirs = *friendBody->GetComponent<PlayerInput>();
    const float ground = friendBody->position().y;
    theirs.Jump = true;
    frames(1);
    // Cleared by hand after one frame, since the disabled component will not do it, to keep this a
    // single jump.
    theirs.Jump = false;
    frames(6);
    EXPECT_GT(friendBody->position().y - ground, 0.6f);
    EXPECT_EQ(at().y, player->position().y);
    shoot("jump.png");
}

class TouchControlsInAWindow : public ControlsInAWindow {
protected:
    int inputOption() const override { return 0; }
};

TEST_F(TouchControlsInAWindow, TheMouseDragsTheStickToWalkAndHoldsTheJumpButton) {
    // The stick's centre and the jump button's, in window pixels of the 1280 x 720 layout.
    const int stickX = 150, stickY = 520, jumpX = 1185, jumpY = 625;
    const Vec3 start = at();
    // The pointer is brought over the stick a frame before the press, so that the press begins
    // there.
    moveMouse(stickX, stickY);
    frames(1);
    mouseButton(stickX, stickY, true);
    frames(1);
    // The button is still down, so this is a drag. Window y grows downwards, so up means 520 - 110
    // = 410.
    moveMouse(stickX, stickY - 110);  // pushed all the way up
    frames(30);
    // The bound is well below the 2 units that the keys give in the same time, which leaves room
    // for the stick to take hold.
    EXPECT_GT(at().z - start.z, 1.2f) << "the stick walks the body forward";
    EXPECT_TRUE(input->Moving);
    shoot("touch.png");
    // Let go where the drag ended, away from the stick's centre, and the walking must stop all the
    // same.
    mouseButton(stickX, stickY - 110, false);
    frames(2);
    EXPECT_FALSE(input->Moving);

    const float ground = at().y;
    int landings = 0;
    bool inAir = false;
    moveMouse(jumpX, jumpY);
    frames(1);
    mouseButton(jumpX, jumpY, true);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const bool up = at().y > ground + 0.05f;
        // A landing is a frame on the ground right after one in the air, so resting on the ground
        // adds nothing. The 0.05 margin keeps small height changes from counting as a jump.
        if (inAir && !up) ++landings;
        inAir = up;
    }
    EXPECT_GE(landings, 2) << "held, the button jumps again at each landing";
    mouseButton(jumpX, jumpY, false);
    frames(2);
    EXPECT_FALSE(input->Jump);
}

}  // namespace
}  // namespace kampus
