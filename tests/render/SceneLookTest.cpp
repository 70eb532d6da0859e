// How the 3D scene looks in a real window: the sun's shadow falls on the ground, surfaces with a
// pattern are not one flat colour, signs carry their text, an outdoor camera sees a sky gradient,
// and edges are smoothed by multisampling when the driver has it (and still drawn when it has less).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "platform/engine/MeshRenderer.h"
#include "platform/render/CameraView.h"
#include "platform/render/Gl.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

constexpr int kW = 640, kH = 360;

class SceneLook : public WindowFixture {
protected:
    Camera& camera(Vec3 at, Vec3 target) {
        auto& o = engine.CreateObject("Main Camera");
        o.localPosition = at;
        o.localRotation = Quat::lookRotation(target - at);
        auto& c = o.AddComponent<Camera>();
        c.clearColor = {0.2f, 0.2f, 0.2f, 1};
        c.sky = false;  // shapes are measured against a plain background
        return c;
    }
    // The sun travelling along `direction`.
    Light& sun(Vec3 direction) {
        auto& o = engine.CreateObject("Sun");
        o.localRotation = Quat::lookRotation(direction);
        return o.AddComponent<Light>();
    }
    MeshRenderer& shape(MeshShape s, Vec3 at, Vec3 scale, RGBA color) {
        auto& o = engine.CreateObject("Shape");
        o.localPosition = at;
        o.localScale = scale;
        auto& m = o.AddComponent<MeshRenderer>();
        m.shape = s;
        m.color = color;
        return m;
    }
    PixelImage drawn() {
        openWindow(kW, kH);
        frames(2);
        return window->captureFrame();
    }
    PixelImage::Pixel pixelAt(const PixelImage& frame, Vec3 world) {
        const auto view = currentCameraView(engine, float(kW) / kH);
        const auto p = projectToScreen(*view, world, kW, kH);
        EXPECT_TRUE(p);
        return p ? frame.at(int(p->x), int(p->y)) : PixelImage::Pixel{};
    }
};

// A box floating over grey ground with the sun slanting towards +x: its shadow lies 3 units along x.
// The ground under the box's shadow and the ground in the sun.
class BoxShadow : public SceneLook {
protected:
    std::pair<PixelImage::Pixel, PixelImage::Pixel> groundShadedAndOpen(int shadowMapSize) {
        windowOptions.shadowMapSize = shadowMapSize;
        camera({0, 14, -10}, {1.5f, 0, 0});
        sun({1, -1, 0});
        shape(MeshShape::Plane, {0, 0, 0}, {60, 1, 60}, {0.8f, 0.8f, 0.8f, 1});
        shape(MeshShape::Box, {0, 3, 0}, {2, 0.5f, 2}, {0.9f, 0.2f, 0.2f, 1});
        const PixelImage frame = drawn();
        return {pixelAt(frame, {3, 0, 0}), pixelAt(frame, {-5, 0, 2})};
    }
};

TEST_F(BoxShadow, TheSunsShadowDarkensTheGroundUnderABox) {
    const auto [shaded, open] = groundShadedAndOpen(2048);
    EXPECT_TRUE(window->drawsShadows());
    EXPECT_LT(shaded.r * 10, open.r * 7) << "under the box " << int(shaded.r) << ", in the sun " << int(open.r);
    EXPECT_GT(shaded.r, 40) << "the shadow keeps the ambient light";
}

TEST_F(BoxShadow, WithoutAShadowMapTheGroundIsLitAlike) {
    const auto [shaded, open] = groundShadedAndOpen(0);
    EXPECT_FALSE(window->drawsShadows());
    EXPECT_NEAR(shaded.r, open.r, 3);
}

// Distinct colours in a patch of a large ground plane seen from above.
int coloursOfGround(const PixelImage& frame) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = kH / 2 - 60; y < kH / 2 + 60; y += 2)
        for (int x = kW / 2 - 120; x < kW / 2 + 120; x += 2) {
            const auto p = frame.at(x, y);
            colours.insert({p.r, p.g, p.b});
        }
    return int(colours.size());
}

struct PatternCase {
    MeshPattern pattern;
    int fewestColours;  // in the patch; a plain surface has one
};

class PatternedGround : public SceneLook, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternedGround, ShowsAsManyShadesAsItsPatternHas) {
    camera({0, 8, -0.01f}, {0, 0, 0});
    sun({0.2f, -1, 0.3f});
    shape(MeshShape::Plane, {0, 0, 0}, {60, 1, 60}, {0.5f, 0.6f, 0.4f, 1}).pattern = GetParam().pattern;
    const int colours = coloursOfGround(drawn());
    if (GetParam().pattern == MeshPattern::None) EXPECT_LE(colours, 2);
    else EXPECT_GE(colours, GetParam().fewestColours);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternedGround,
                         ::testing::Values(PatternCase{MeshPattern::None, 1}, PatternCase{MeshPattern::Tiles, 4},
                                           PatternCase{MeshPattern::Grass, 20}, PatternCase{MeshPattern::Brick, 4},
                                           PatternCase{MeshPattern::Wood, 10}, PatternCase{MeshPattern::Paving, 4},
                                           PatternCase{MeshPattern::Asphalt, 10}));

TEST_F(SceneLook, ASignShowsItsTextOnTheBoard) {
    camera({0, 0, -4}, {0, 0, 0});
    auto& board = shape(MeshShape::Quad, {0, 0, 0}, {4, 1, 1}, {0.1f, 0.2f, 0.5f, 1});
    board.text = "PERPUSTAKAAN";
    board.textColor = {1, 1, 0.6f, 1};
    const PixelImage frame = drawn();
    int ink = 0, blue = 0;
    for (int y = kH / 2 - 30; y < kH / 2 + 30; ++y)
        for (int x = kW / 2 - 200; x < kW / 2 + 200; ++x) {
            const auto p = frame.at(x, y);
            if (p.r > 200 && p.g > 200) ++ink;
            if (p.b > 100 && p.r < 50) ++blue;
        }
    EXPECT_GT(ink, 500) << "the letters are drawn";
    EXPECT_GT(blue, ink) << "on the board's colour";
}

TEST_F(SceneLook, AnOutdoorCameraSeesASkyFromHorizonToZenith) {
    auto& cam = camera({0, 0, 0}, {0, 1, 3});  // tilted up: the top of the view is nearer the zenith
    cam.clearColor = {0.7f, 0.8f, 0.9f, 1};
    cam.skyZenith = {0.1f, 0.3f, 0.8f, 1};
    cam.sky = true;
    const PixelImage frame = drawn();
    const auto top = frame.at(kW / 2, 5), bottom = frame.at(kW / 2, kH - 5);
    EXPECT_LT(top.r + 30, bottom.r) << "overhead is deeper blue than near the horizon";
    EXPECT_GT(top.b, top.r + 60);
}

TEST_F(SceneLook, ACameraWithoutSkyClearsToItsColour) {
    camera({0, 0, 0}, {0, 1, 3});
    const PixelImage frame = drawn();
    EXPECT_EQ(frame.at(kW / 2, 5).r, frame.at(kW / 2, kH - 5).r);
}

// Pixels along a slanted edge of a dark box on white that are neither colour: the blend of samples.
int edgeBlends(const PixelImage& frame) {
    int blends = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; ++x) {
            const auto p = frame.at(x, y);
            if (p.r > 40 && p.r < 215) ++blends;
        }
    return blends;
}

class Multisampling : public SceneLook {
protected:
    PixelImage slantedBox(int samples) {
        windowOptions.msaaSamples = samples;
        auto& cam = camera({0, 0, -5}, {0, 0, 0});
        cam.clearColor = {1, 1, 1, 1};
        auto& box = shape(MeshShape::Box, {0, 0, 0}, {2, 2, 2}, {0, 0, 0, 1});
        box.gameObject().localRotation = Quat::euler(0, 0, 20);
        return drawn();
    }
};

TEST_F(Multisampling, SmoothsEdgesWhenTheDriverHasIt) {
    GLint most = 0;
    const PixelImage frame = slantedBox(4);
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 4) GTEST_SKIP() << "this driver has no 4-sample frames";
    EXPECT_EQ(window->frameSamples(), 4);
    EXPECT_GT(edgeBlends(frame), 100);
}

TEST_F(Multisampling, NoneAskedGivesHardEdges) {
    const PixelImage frame = slantedBox(0);
    EXPECT_EQ(window->frameSamples(), 0);
    EXPECT_EQ(edgeBlends(frame), 0);
}

TEST_F(Multisampling, AskingMoreThanTheDriverHasFallsBackToItsMost) {
    const PixelImage frame = slantedBox(512);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    EXPECT_EQ(window->frameSamples(), most >= 2 ? most : 0);
    EXPECT_EQ(frame.at(kW / 2, kH / 2).r, 0) << "the frame is still drawn";
    EXPECT_EQ(frame.at(5, 5).r, 255);
}

}  // namespace
}  // namespace kampus::render::test
