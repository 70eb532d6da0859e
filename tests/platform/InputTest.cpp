/*
 * Checks key edges, axis values and the platform switch through direct calls, with no window or
 * real device. Keys, stick and mouse motion are fed into Input, and ending a frame drops what
 * belongs to that frame alone, while a held key stays held until its release. The platform kind is
 * process-wide state, so the test that overrides it also clears it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

TEST(InputTest, DownIsOneFrameHeldLastsUntilRelease) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    auto& in = engine.input();
    in.press(Key::Alpha1);
    in.press(Key::Alpha1);  // a repeated key event is not a second press
    EXPECT_TRUE(in.GetKeyDown(Key::Alpha1));
    EXPECT_TRUE(in.GetKey(Key::Alpha1));
    // Ending the frame clears the press edge but not the held state, because no release has been
    // sent.
    engine.Frame(0.016);
    EXPECT_FALSE(in.GetKeyDown(Key::Alpha1));
    EXPECT_TRUE(in.GetKey(Key::Alpha1));
    in.release(Key::Alpha1);
    EXPECT_TRUE(in.GetKeyUp(Key::Alpha1));
    EXPECT_FALSE(in.GetKey(Key::Alpha1));
}

TEST(InputTest, AxesCombineKeysAndTheOnScreenStick) {
    Input in;
    in.press(Key::D);
    in.press(Key::LeftArrow);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.f) << "opposite keys cancel";
    in.release(Key::LeftArrow);
    EXPECT_EQ(in.GetAxis("Horizontal"), 1.f);
    in.setVirtualStick(0, -0.5f);
    EXPECT_EQ(in.GetAxis("Vertical"), -0.5f);
    in.addMouseDelta(3, -2);
    EXPECT_EQ(in.GetAxis("Mouse X"), 3.f);
    in.endFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.f) << "mouse motion is per frame";
    EXPECT_EQ(in.GetAxis("Unknown"), 0.f);
}

TEST(PlatformTest, DesktopBuildTakesTheWindowsBranchesAndTestsCanOverride) {
    EXPECT_TRUE(Platform::IsDesktopPlayer());
    EXPECT_TRUE(Platform::IsWindowsLike());
    Platform::SetOverride(PlatformKind::Android);
    EXPECT_TRUE(Platform::IsAndroid());
    EXPECT_TRUE(Platform::IsMobile());
    EXPECT_FALSE(Platform::IsDesktopPlayer());
    Platform::SetOverride(PlatformKind::OSXPlayer);
    EXPECT_FALSE(Platform::IsWindowsLike());
    // The override is static and would otherwise carry over into tests that run later in the same
    // process.
    Platform::ClearOverride();
}

}  // namespace
}  // namespace kampus
