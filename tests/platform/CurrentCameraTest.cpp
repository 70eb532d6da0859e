#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// The current camera is the deepest one that is on: switching a camera or its object off, or
// destroying it, hands the view to the next.
TEST(CurrentCamera, IsTheDeepestCameraThatIsOnWhateverWasSwitchedOrDestroyed) {
    test::TempDir dir;
    Engine engine(test::testConfig(dir));
    auto camera = [&](const char* name, int depth) -> Camera& {
        auto& c = engine.CreateObject(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& scene = camera("Main Camera", 0);
    Camera& eye = camera("Eye", 1);
    Camera& overlay = camera("Overlay", 2);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Camera::current(engine), &overlay);

    overlay.SetEnabled(false);
    EXPECT_EQ(Camera::current(engine), &eye);
    eye.gameObject().SetActive(false);
    EXPECT_EQ(Camera::current(engine), &scene);
    eye.gameObject().SetActive(true);
    EXPECT_EQ(Camera::current(engine), &eye);

    eye.gameObject().Destroy();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Camera::current(engine), &scene);
    overlay.SetEnabled(true);
    EXPECT_EQ(Camera::current(engine), &overlay);
}

}  // namespace
}  // namespace kampus
