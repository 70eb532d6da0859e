// The small scene behaviours: turning objects, the swiped object, the moving sky and the animated
// switch, on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "tests/frames/FrameScene.h"
#include "world/DynamicSky.h"
#include "world/Myrotation.h"
#include "world/ObjectRotateSwipe.h"
#include "world/Rotate.h"
#include "world/Switch.h"

namespace kampus::test {
namespace {

// The angle in degrees between two rotations (0 ... 180).
float angleBetween(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them. The
    // absolute value is taken because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from pushing acos out of its domain, which would give NaN.
    const float dot = std::min(1.f, std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w));
    // Doubles the half angle and converts it to degrees: a dot of about 0.7071 gives 45 degrees,
    // hence a turn of 90.
    return 2 * std::acos(dot) * 180.f / 3.14159265f;
}

TEST(Rotate, TheDefaultSpeedTurnsOnceAroundTheLocalZAxisPerSecond) {
    FrameScene scene;
    GameObject& o = scene.engine.CreateObject("Kipas");
    o.localRotation = Quat::euler(0, 90, 0);  // the object's own z axis is not the world's
    const Quat start = o.localRotation;
    o.AddComponent<Rotate>();
    scene.engine.FlushPending();
    // A quarter of a second in steps of 1/100 s, which at one turn per second is 90 degrees.
    scene.engine.Advance(0.25, 1.0 / 100);
    // Multiplying on the right applies the turn in the object's own frame; a turn about the
    // world's z axis would end up elsewhere because of the 90 degree yaw set above.
    EXPECT_NEAR(angleBetween(o.localRotation, start * Quat::euler(0, 0, 90)), 0, 0.5);
    scene.engine.Advance(0.75, 1.0 / 100);
    EXPECT_NEAR(angleBetween(o.localRotation, start), 0, 0.5) << "back where it started after one second";
}

TEST(Myrotation, PublishesTheWorldYaw) {
    FrameScene scene;
    GameObject& o = scene.engine.CreateObject("Patung");
    // The object has no parent, so its local yaw is also its world yaw. The value must come back
    // as 250, not as the equivalent -110.
    o.localRotation = Quat::euler(0, 250, 0);
    auto& yaw = o.AddComponent<Myrotation>();
    scene.frame();
    EXPECT_NEAR(yaw.YRot, 250, 0.01);
}

TEST(DynamicSky, CirclingSkyValuesAtAGivenTime) {
    FrameScene scene;
    GameObject& sky = scene.engine.CreateObject("Sky");
    sky.localPosition = {0, 40, 0};
    auto& dynamic = sky.AddComponent<DynamicSky>();
    // 9 degrees per second over 10 s makes the quarter turn, and the distance of 2 scales (-1, 1)
    // to the expected (-2, 2).
    dynamic.ssgUvRotateSpeed = 9;
    dynamic.ssgUvRotateDistance = 2;
    GameObject& player = scene.engine.CreateObject("Player");
    player.localPosition = {12, 1, -7};
    // An explicitly set player takes precedence over the game's current player, which stands
    // elsewhere in this scene.
    dynamic.player = &player;
    scene.engine.Advance(10, 0.5);  // t = 10 s: (1, 1) turned by 90 degrees is (-1, 1)
    auto& globals = scene.engine.service<render::ShaderGlobals>();
    EXPECT_NEAR(globals.GetGlobalFloat(render::kSkyShaderUvX), -2, 1e-3);
    EXPECT_NEAR(globals.GetGlobalFloat(render::kSkyShaderUvZ), 2, 1e-3);
    EXPECT_NEAR(dynamic.ssgVector[0], -2, 1e-3);
    const Vec3 at = sky.position();
    EXPECT_NEAR(at.x, 12, 1e-4);
    EXPECT_NEAR(at.y, 40, 1e-4) << "the sky keeps its own height";
    EXPECT_NEAR(at.z, -7, 1e-4);
}

TEST(DynamicSky, FlatSkyScrollsOneValue) {
    FrameScene scene;
    auto& dynamic = scene.engine.CreateObject("Sky").AddComponent<DynamicSky>();
    dynamic.sky2d = true;
    dynamic.ssgUvRotateSpeed = 3;
    scene.engine.Advance(20, 0.5);
    // Time times 0.01 times speed: 20 s at speed 3 gives 0.6.
    EXPECT_NEAR(scene.engine.service<render::ShaderGlobals>().GetGlobalFloat(render::kSkyShaderUvZ), 20 * 0.01 * 3, 1e-4);
}

TEST(DynamicSky, WithoutAPlayerSetFollowsTheLocalPlayer) {
    FrameScene scene;
    GameObject& sky = scene.engine.CreateObject("Sky");
    sky.localPosition = {0, 30, 0};
    sky.AddComponent<DynamicSky>();
    scene.game->_currentPlayer->localPosition = {-20, 8, 5};
    scene.frame();
    // Only x and z follow the player; the height stays at the sky's own 30 and does not become the
    // player's 8. The distance covers all three axes in one check.
    EXPECT_NEAR(Vec3::distance(sky.position(), {-20, 30, 5}), 0, 1e-4);
}

TEST(ObjectRotateSwipe, DraggingRightTurnsTheSameWayWithFingerAndMouse) {
    FrameScene scene;
    auto& byFinger = scene.engine.CreateObject("Finger").AddComponent<ObjectRotateSwipe>();
    byFinger.rotateSpeed = 0.5f;
    scene.frame();
    Input& input = scene.engine.input();
    // The first touch gives the drag its starting point, and a frame must run before the finger
    // moves so that there is a difference to measure.
    input.setTouches({{1, 100, 300}});
    scene.frame();
    input.setTouches({{1, 160, 300}});  // 60 px to the right
    scene.frame();
    // Lifts the finger so that no touch is left over when the mouse part begins.
    input.setTouches({});
    const float fingerYaw = byFinger.gameObject().rotation().eulerDegrees().y;
    // Both objects listen to the same input. Switching this one off keeps its rotation as it is
    // for the comparison at the end, while the mouse drag turns the other.
    byFinger.gameObject().SetActive(false);

    auto& byMouse = scene.engine.CreateObject("Mouse").AddComponent<ObjectRotateSwipe>();
    byMouse.rotateSpeed = 0.5f;
    scene.frame();
    input.pressMouse(0);
    input.addMouseDelta(60, 0);
    scene.frame();
    input.releaseMouse(0);
    const float mouseYaw = byMouse.gameObject().rotation().eulerDegrees().y;

    // 60 px at 0.5 degrees per pixel is 30 degrees; dragging right turns negatively, and the angle
    // is read back as 330.
    EXPECT_NEAR(fingerYaw, 360 - 30, 0.5) << "a turn of -30 degrees about up";
    EXPECT_GT(std::abs(mouseYaw - 360), 0.5f) << "the mouse drag turned the object";
    // Compares the rotations themselves, so a different Euler reading of the same turn would not
    // matter.
    EXPECT_NEAR(angleBetween(byFinger.gameObject().rotation(), byMouse.gameObject().rotation()), 0, 0.5)
        << "mouse yaw " << mouseYaw << ", finger yaw " << fingerYaw;
}

TEST(Switch, ASecondClickDuringTheSwingIsIgnored) {
    FrameScene scene;
    GameObject& o = scene.engine.CreateObject("Switch");
    auto& button = o.AddComponent<ui::Button>();
    auto& slider = o.AddChild("Slider").AddComponent<ui::Slider>();
    auto& handle = o.AddChild("Handle").AddComponent<ui::Image>();
    // The test hands over only the handle and its two textures; the button and slider have to be
    // picked up from the object and its child.
    auto& sw = o.AddComponent<Switch>();
    sw.switchHandle = &handle;
    sw.switchOn = "switch/on";
    sw.switchOff = "switch/off";
    scene.frame();

    ASSERT_TRUE(button.Click());
    scene.frame();
    // If this click counted, it would turn the switch back off and the checks of isOn below would
    // fail.
    button.Click();  // still swinging
    EXPECT_TRUE(sw.isOn);
    // About twice the length of a swing, so the slider is at its end and the button takes clicks
    // again.
    scene.engine.Advance(0.2);
    EXPECT_TRUE(sw.isOn);
    EXPECT_FLOAT_EQ(slider.value, 1);
    EXPECT_EQ(handle.texture, "switch/on");
    EXPECT_TRUE(button.interactable);

    ASSERT_TRUE(button.Click());
    scene.engine.Advance(0.2);
    EXPECT_FALSE(sw.isOn);
    EXPECT_FLOAT_EQ(slider.value, 0);
    EXPECT_EQ(handle.texture, "switch/off");
}

TEST(Switch, AFullSwingTakesAboutATenthOfASecond) {
    FrameScene scene;
    GameObject& o = scene.engine.CreateObject("Switch");
    auto& button = o.AddComponent<ui::Button>();
    auto& slider = o.AddChild("Slider").AddComponent<ui::Slider>();
    // No handle or textures are set here: the slider must swing without them.
    o.AddComponent<Switch>();
    scene.frame();
    button.Click();
    // Halfway through the swing. The bounds of 0.2 and 0.8 are wide so that the test does not
    // depend on the exact step at which the swing began.
    scene.engine.Advance(0.05, 0.01);
    EXPECT_GT(slider.value, 0.2f);
    EXPECT_LT(slider.value, 0.8f);
    EXPECT_FALSE(button.interactable);
    // 0.13 s in all, just past the end of a swing of 0.1 s.
    scene.engine.Advance(0.08, 0.01);
    EXPECT_FLOAT_EQ(slider.value, 1);
    EXPECT_TRUE(button.interactable);
}

}  // namespace
}  // namespace kampus::test
