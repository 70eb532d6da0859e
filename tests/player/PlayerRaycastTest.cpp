// The local player's look-at ray: what it reaches, what blocks it, when the tooltip and the
// on-screen use button show, and which presses use the targeted object.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "player/ButtonInteractHelper.h"
#include "player/PlayerPrefab.h"
#include "tests/player/LocalPlayerFixture.h"

namespace kampus::test {
namespace {

// The distances 2.9 and 3.1 bracket the reach, so the limit is pinned without depending on
// rounding at exactly 3. Each case builds its own engine, so an object from an earlier distance
// cannot be hit.
TEST(PlayerRaycast, ReachesThreeUnitsFromTheEye) {
    struct Case {
        float distance;
        bool targeted;
    };
    for (const Case c : {Case{0.5f, true}, Case{2.9f, true}, Case{3.1f, false}, Case{6, false}}) {
        TempDir dir;
        LocalPlayerFixture s(dir);
        s.addUsable(c.distance, "Naik lift");
        s.frame();
        EXPECT_EQ(s.raycast->isCanInteract, c.targeted) << c.distance;
        EXPECT_EQ(s.tooltip->text, c.targeted ? "Naik lift" : "") << c.distance;
    }
}

// Both the object at 2.5 and the wall at 1.2 are within reach, so the result depends on the
// nearest hit deciding, not on distance alone. The first frame proves the object was targeted
// before the wall came.
TEST(PlayerRaycast, AColliderInFrontHidesTheUsableObjectAndClearsTheTooltip) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    s.addUsable(2.5f, "Duduk");
    s.frame();
    ASSERT_EQ(s.tooltip->text, "Duduk");
    s.addWall(1.2f);
    s.frame();
    EXPECT_EQ(s.tooltip->text, "");
    EXPECT_FALSE(s.raycast->isCanInteract);
    s.frameWith(Key::Space);
    EXPECT_EQ(s.usables[0]->uses, 0) << "what is not targeted is not used";
}

TEST(PlayerRaycast, PlayersBodiesDoNotBlockTheRay) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    s.addUsable(2.5f);
    // Somebody stands between the player and the lift button.
    auto& other = s.engine.CreateObject("Other");
    // The layer is what lets the ray pass: this capsule covers z from 0.7 to 1.3 and heights from
    // 0 to 1.8, while the object is 2.5 away. On a layer in the mask it would block like the wall
    // in the test above.
    other.layer = PlayerRaycast::kPlayerLayer;
    other.localPosition = {0, 0, 1};
    auto& body = other.AddComponent<CharacterController>();
    body.radius = 0.3f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    s.frame();
    EXPECT_TRUE(s.raycast->isCanInteract);

    // The prefab puts its body on that layer, which its mask leaves out, and looks from its
    // first-person camera.
    GameObject& prefab = PlayerPrefab(s.engine, PlayerBodies::Bare);
    auto* ray = prefab.GetComponent<PlayerRaycast>();
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(prefab.layer, PlayerRaycast::kPlayerLayer);
    // Bit n of the mask stands for layer n, so the player layer's bit has to be clear and bit 0,
    // the default layer, has to be set.
    EXPECT_EQ(ray->layerMask & (1u << PlayerRaycast::kPlayerLayer), 0u);
    EXPECT_NE(ray->layerMask & 1u, 0u) << "usable objects on the default layer are met";
    ASSERT_NE(ray->_FpsCamera, nullptr);
    EXPECT_EQ(&ray->_FpsCamera->gameObject(), prefab.FindChild("CameraRig")->FindChild("Camera"));
    EXPECT_FALSE(ray->enabled()) << "only the owning client switches it on";
}

TEST(PlayerRaycast, TheUseButtonShowsOnlyInTouchModeWhileSomethingIsTargeted) {
    struct Case {
        InputMode mode;
        bool shownWhileTargeted;
    };
    for (const Case c : {Case{InputMode::MouseKeyboard, false}, Case{InputMode::TouchScreen, true}}) {
        TempDir dir;
        LocalPlayerFixture s(dir);
        s.input->_inputMode = c.mode;
        // Starting from a shown button makes the desktop case prove that the button gets hidden,
        // not merely that it was never shown.
        s.useButton->SetActive(true);  // whatever the scene left it at
        Usable& u = s.addUsable(2);
        s.frame();  // the ray finds it
        s.frame();  // the button follows the last ray
        EXPECT_EQ(s.useButton->activeSelf(), c.shownWhileTargeted) << int(c.mode);
        u.object.Destroy();  // at the end of the next frame, whose ray still meets it
        // Three frames are needed: the first ray still meets the object, the second meets nothing,
        // and the third lets the button follow that empty result.
        for (int i = 0; i < 3; ++i) s.frame();
        EXPECT_FALSE(s.useButton->activeSelf()) << int(c.mode) << ": nothing targeted, no button";
        EXPECT_EQ(s.tooltip->text, "");
    }
}

TEST(PlayerRaycast, OnADesktopAClickReturnOrSpaceUsesTheTargetedObject) {
    struct Case {
        const char* what;
        // A callable rather than a key, because the rows differ in kind: a mouse click, a key
        // press, or a key press with text focus set first.
        std::function<void(LocalPlayerFixture&)> press;
        int uses;
    };
    const Case cases[] = {
        {"left click", [](LocalPlayerFixture& s) { s.frameWithClick(); }, 1},
        {"Return", [](LocalPlayerFixture& s) { s.frameWith(Key::Return); }, 1},
        {"Space", [](LocalPlayerFixture& s) { s.frameWith(Key::Space); }, 1},
        {"E", [](LocalPlayerFixture& s) { s.frameWith(Key::E); }, 0},
        {"Space while typing", [](LocalPlayerFixture& s) {
             s.engine.input().setTextFocus(true);
             s.frameWith(Key::Space);
         }, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LocalPlayerFixture s(dir);
        Usable& u = s.addUsable(2);
        // This frame gives the ray its target. A press acts on the previous frame's ray, so
        // without it the rows that expect one use would count none.
        s.frame();
        c.press(s);
        EXPECT_EQ(u.uses, c.uses) << c.what;
    }
}

TEST(PlayerRaycast, AUseInTheFirstFrameAnObjectIsInViewHappensAFrameLater) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    Usable& u = s.addUsable(2);
    s.frameWith(Key::Space);
    EXPECT_EQ(u.uses, 0) << "the press acts on the previous frame's ray, which met nothing";
    // The frame of the first press also cast a ray, which met the object, so this second press has
    // a target.
    s.frameWith(Key::Space);
    EXPECT_EQ(u.uses, 1);
}

TEST(PlayerRaycast, TouchModeUsesOnlyThroughTheUseButton) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    s.input->_inputMode = InputMode::TouchScreen;
    Usable& u = s.addUsable(2);
    s.frame();
    // The same click and Return that use a target on a desktop must be ignored here, although the
    // object is already targeted.
    s.frameWithClick();
    s.frameWith(Key::Return);
    EXPECT_EQ(u.uses, 0) << "touch mode has no desktop use";

    auto& helper = s.useButton->AddComponent<ButtonInteractHelper>();
    helper.SetPlayer(*s.raycast);
    s.frame();  // the button is shown (targeted), its helper awake
    ASSERT_TRUE(s.useButton->activeSelf());
    // Capturing starts right before the click, so the logged line can come from nothing earlier.
    Log::Capture log;
    EXPECT_TRUE(s.useButton->GetComponent<ui::Button>()->Click());
    EXPECT_EQ(u.uses, 1);
    EXPECT_TRUE(log.contains("Btn "));
}

TEST(PlayerRaycast, TheUseButtonDoesNothingWhenNothingIsTargetedOrThePlayerIsGone) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    Usable& u = s.addUsable(2);
    s.frame();
    // The helper sits on an object of its own and Interact is called directly, because the real
    // use button is hidden while nothing is targeted.
    auto& helper = s.engine.CreateObject("Button").AddComponent<ButtonInteractHelper>();
    helper.SetPlayer(*s.raycast);
    // The wall at 1 covers the object at 2, so the next ray leaves no usable target.
    s.addWall(1);
    s.frame();
    Log::Capture log;
    helper.Interact();
    EXPECT_EQ(u.uses, 0);
    EXPECT_FALSE(log.contains("Btn "));

    // The helper was handed this player's ray through SetPlayer and is not told of the removal, so
    // Interact has to cope with a player that has gone.
    s.player->Destroy();
    s.frame();
    helper.Interact();  // the player left: nothing to ask
    EXPECT_EQ(s.game->_currentPlayer, nullptr) << "a player that left is nobody's current player";
}

TEST(PlayerRaycast, ATargetDestroyedBeforeThePressIsNotUsed) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    Usable& u = s.addUsable(2);
    s.frame();
    u.object.Destroy();
    s.frame();  // its ray still meets the object, which goes at the end of the frame
    // The flag still holds the last ray's result although the object went at the end of that
    // frame. The press therefore cannot rely on the flag alone; the target itself has to be still
    // there.
    ASSERT_TRUE(s.raycast->isCanInteract);
    s.frameWith(Key::Space);
    EXPECT_EQ(u.uses, 0);
}

TEST(PlayerRaycast, WhileAWindowHasTheControlsTheTooltipKeepsItsLastState) {
    TempDir dir;
    LocalPlayerFixture s(dir);
    Usable& u = s.addUsable(2, "Lihat foto");
    s.frame();
    // This switches the ray component off, so nothing rewrites the tooltip even though its object
    // is destroyed next. EnableControll brings the ray back, and one frame then clears the text.
    s.game->DisableLikeGalery();
    u.object.Destroy();
    s.frame();
    s.frame();
    EXPECT_FALSE(s.raycast->enabled());
    EXPECT_EQ(s.tooltip->text, "Lihat foto");
    s.game->EnableControll();
    s.frame();
    EXPECT_EQ(s.tooltip->text, "");
}

}  // namespace
}  // namespace kampus::test
