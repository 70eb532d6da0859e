/*
 * Checks what moves the player's view: pitch of the camera rig from mouse or touch input, and the
 * vertical bob of the eye while walking. Input goes in through the engine or directly into the
 * input component, frames run, and the rig's or eye's transform is read back. Expected angles are
 * a rate in degrees per second multiplied by one frame's time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/HeadBob.h"
#include "player/SC_HeadBobber.h"
#include "tests/player/ControlledPlayer.h"

namespace kampus {
namespace {

using test::ControlledPlayer;
using test::kFrame;

float pitchUp(const GameObject& rig) {
    // Positive when the view looks above the horizon.
    return std::asin(std::clamp(rig.forward().y, -1.f, 1.f)) * 180.f / 3.14159265f;
}

TEST(CameraRotator, MouseUpTiltsTheViewUpByTheSensitivityAndTheRigNeverYawsOnItsOwn) {
    ControlledPlayer p;
    p.rotator->sensitifity = 2;
    p.root->SetRotation(Quat::euler(0, 40, 0));
    p.engine.input().addMouseDelta(0, 1);
    p.frames(1);
    // One unit gives 150 * 2 / 60 = 5 degrees.
    EXPECT_NEAR(pitchUp(*p.rig), 150 * 2 * kFrame, 1e-2) << "150 degrees a second times the factor";
    EXPECT_NEAR(p.rig->localRotation.y, 0, 1e-5) << "the body carries the yaw, the rig only pitches";
    EXPECT_NEAR(p.rig->rotation().yawDegrees(), 40, 1e-2);
    EXPECT_NEAR(Vec3::distance(p.rotator->finalRot * Vec3::forward(), p.rig->forward()), 0, 1e-5);
    p.engine.input().addMouseDelta(0, -2);
    p.frames(1);
    // Pitch accumulates: two units down take 10 degrees off the 5 already there, which leaves -5.
    EXPECT_NEAR(pitchUp(*p.rig), -150 * 2 * kFrame, 1e-2) << "and down again";
}

TEST(CameraRotator, TouchPitchUsesTheTouchFactorWithoutTheMouseSensitivity) {
    ControlledPlayer p{0};
    p.rotator->sensitifity = 5;
    p.rotator->RotationSensitivityTouch = 60;
    p.input->SetEnabled(false);  // the look value is written by hand here
    p.input->CamV = 1;
    p.frames(1);
    // The result is 60 / 60 = 1 degree; if the mouse factor of 5 applied as well, it would be 5.
    EXPECT_NEAR(pitchUp(*p.rig), 60 * kFrame, 1e-2);
}

TEST(HeadBobbing, BobsOnASineWhileWalkingAndSettlesBackWhenStopped) {
    ControlledPlayer p;
    GameObject& eye = p.rig->child(0);
    const float rest = eye.localPosition.y;
    auto& bob = *p.rig->GetComponent<HeadBob>();
    p.engine.input().press(Key::W);
    float low = rest, high = rest;
    for (int i = 0; i < 60; ++i) {
        p.frames(1);
        low = std::min(low, eye.localPosition.y);
        high = std::max(high, eye.localPosition.y);
    }
    EXPECT_NEAR(high - rest, bob.bobbingAmount, 0.01f);
    EXPECT_NEAR(rest - low, bob.bobbingAmount, 0.01f);
    EXPECT_NEAR(eye.localPosition.y, rest + std::sin(bob.timer) * bob.bobbingAmount, 1e-5);
    p.engine.input().release(Key::W);
    p.frames(1);
    // The phase resets within one frame of stopping, while the height is given another 60 frames
    // to return.
    EXPECT_EQ(bob.timer, 0);
    p.frames(60);
    EXPECT_NEAR(eye.localPosition.y, rest, 1e-4) << "back to the resting height";
}

TEST(HeadBobbing, TheSelfCarriedBobberMovesItsOwnObject) {
    ControlledPlayer p;
    GameObject& holder = p.engine.CreateObject("Holder");
    GameObject& cam = holder.AddChild("Cam");
    cam.localPosition = {0, 1.5f, 0};
    auto& bobber = cam.AddComponent<SC_HeadBobber>();
    p.frames(1);
    bobber.controller = p.controller;
    p.engine.input().press(Key::W);
    p.frames(5);
    EXPECT_NE(cam.localPosition.y, 1.5f);
    // The test never assigns this field, so the component has to have found its own object.
    EXPECT_EQ(bobber.Camera, &cam);
    EXPECT_FLOAT_EQ(bobber.defaultPosY, 1.5f);
}

}  // namespace
}  // namespace kampus
