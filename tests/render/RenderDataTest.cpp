// What the renderer computes before any pixel is drawn: widget boxes, shape geometry, the camera's
// projection and the texture cache. None of it needs a display.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshGeometry.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiLayout.h"
#include "tests/support/TempDir.h"

namespace kampus::render {
namespace {

struct BoxCase {
    const char* name;
    ui::RectBox rect;
    ScreenBox expected;
};

TEST(UiLayout, PlacesBoxesFromTheirAnchorInTheParent) {
    // Parent at (100, 50), 400 x 200 window pixels, canvas scale 2.
    const ScreenBox parent{100, 50, 400, 200};
    // For a corner, edge or centre anchor the rect is x, y, width and height, scaled by 2: the
    // top-left case gives 100 + 10 * 2 = 120 and 50 + 20 * 2 = 90. For Stretch the four numbers
    // are the left, top, right and bottom margins: the width is 400 - 20 - 40 = 340. Margins of
    // 150 on both sides would leave 400 - 300 - 300 = -200, which is held at 0.
    const BoxCase cases[] = {
        {"top-left offset", {10, 20, 30, 40, ui::Anchor::TopLeft}, {120, 90, 60, 80}},
        {"centre, y grows down", {0, -10, 50, 20, ui::Anchor::Center}, {250, 110, 100, 40}},
        {"bottom-right inward", {-10, -10, 50, 20, ui::Anchor::BottomRight}, {380, 190, 100, 40}},
        {"top edge centred", {0, 0, 100, 10, ui::Anchor::Top}, {200, 50, 200, 20}},
        {"stretch with margins", {10, 5, 20, 15, ui::Anchor::Stretch}, {120, 60, 340, 160}},
        {"stretch margins larger than parent", {150, 0, 150, 0, ui::Anchor::Stretch}, {400, 50, 0, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeBox(c.rect, parent, 2), c.expected) << c.name;
}

// The canvas is the largest 16:9 box that fits the window. At 1600 x 720 the height limits it to
// 1280 wide, leaving 320 to split into bars of 160; at 640 x 720 the width limits it to 360 high,
// with bars of 180.
TEST(UiLayout, ReferenceCanvasKeepsItsAspectAndIsCentred) {
    EXPECT_EQ(referenceCanvas(1280, 720), (ScreenBox{0, 0, 1280, 720}));
    EXPECT_EQ(referenceCanvas(1920, 1080), (ScreenBox{0, 0, 1920, 1080}));
    EXPECT_EQ(referenceCanvas(1600, 720), (ScreenBox{160, 0, 1280, 720}));  // wide: bars left and right
    EXPECT_EQ(referenceCanvas(640, 720), (ScreenBox{0, 180, 640, 360}));    // tall: bars above and below
}

struct ShapeCase {
    MeshShape shape;
    Vec3 halfExtent;  // the documented size of the shape, halved
};

TEST(MeshGeometry, ShapesHaveTheirSizeAndOutwardNormals) {
    // The capsule is twice as tall as it is wide. The plane lies flat in x and z and the quad
    // stands in x and y, so each has one extent of zero.
    const ShapeCase cases[] = {
        {MeshShape::Box, {0.5f, 0.5f, 0.5f}},      {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}}, {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}},
        {MeshShape::Plane, {0.5f, 0, 0.5f}},       {MeshShape::Quad, {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.shape));
        const MeshGeometry g = makeShapeGeometry(c.shape);
        ASSERT_FALSE(g.indices.empty());
        // Indices come in threes, one triangle each, and each must point at an existing vertex.
        ASSERT_EQ(g.indices.size() % 3, 0u);
        for (auto i : g.indices) ASSERT_LT(i, g.vertices.size());
        Vec3 extent;
        for (const MeshVertex& v : g.vertices) {
            // Keeps the largest distance from the centre along each axis, which for a centred
            // shape is half its size.
            extent = {std::max(extent.x, std::fabs(v.px)), std::max(extent.y, std::fabs(v.py)),
                      std::max(extent.z, std::fabs(v.pz))};
            const Vec3 n{v.nx, v.ny, v.nz}, p{v.px, v.py, v.pz};
            // Normals must have unit length. The small negative tolerance in the next check allows
            // for rounding on the flat shapes, where the normal is at right angles to the position
            // and the product is 0.
            ASSERT_NEAR(n.length(), 1, 1e-4);
            // Every shape is convex around its centre: normals point away from it.
            ASSERT_GE(Vec3::dot(n, p), -1e-4f);
            ASSERT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1);
        }
        EXPECT_NEAR(extent.x, c.halfExtent.x, 1e-4);
        EXPECT_NEAR(extent.y, c.halfExtent.y, 1e-4);
        EXPECT_NEAR(extent.z, c.halfExtent.z, 1e-4);
    }
}

class CameraProjection : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    Camera* camera = nullptr;
    void SetUp() override {
        camera = &engine.CreateObject("Camera").AddComponent<Camera>();
        // Lets the engine take in the newly created camera before a test asks for the current
        // view.
        engine.FlushPending();
    }
};

TEST_F(CameraProjection, ScreenFollowsTheWorldsAxesAndDropsPointsBehind) {
    // The aspect matches the 1280 x 720 screen used below, so a point straight ahead falls on its
    // middle, (640, 360).
    const auto view = currentCameraView(engine, 16.f / 9);
    ASSERT_TRUE(view);
    const auto centre = projectToScreen(*view, {0, 0, 10}, 1280, 720);
    const auto right = projectToScreen(*view, {2, 0, 10}, 1280, 720);
    const auto up = projectToScreen(*view, {0, 2, 10}, 1280, 720);
    ASSERT_TRUE(centre && right && up);
    EXPECT_NEAR(centre->x, 640, 0.01);
    EXPECT_NEAR(centre->y, 360, 0.01);
    EXPECT_NEAR(centre->depth, 10, 1e-4);
    EXPECT_GT(right->x, 640);  // +x is to the right of a camera looking along +z
    EXPECT_LT(up->y, 360);     // +y is up, screen rows grow down
    EXPECT_FALSE(projectToScreen(*view, {0, 0, -1}, 1280, 720));

    // A camera turned to look along +x sees +z on its left.
    camera->gameObject().localRotation = Quat::lookRotation({1, 0, 0});
    // Computed again because the earlier view was made before the camera turned. Facing +x, the
    // camera's right-hand side is -z, so a point at z = 2 falls left of the middle.
    const auto turned = currentCameraView(engine, 16.f / 9);
    const auto left = projectToScreen(*turned, {10, 0, 2}, 1280, 720);
    ASSERT_TRUE(left);
    EXPECT_LT(left->x, 640);
}

TEST_F(CameraProjection, DepthRangeMapsNearAndFarToTheClipLimits) {
    camera->nearClip = 0.5f;
    camera->farClip = 100;
    const auto view = currentCameraView(engine, 1);
    // The near plane at 0.5 must come out as -1 and the far plane at 100 as 1 after dividing by w,
    // so depth covers the whole clip range from -1 to 1.
    for (auto [z, ndc] : {std::pair{0.5f, -1.f}, std::pair{100.f, 1.f}}) {
        const Vec4 clip = view->viewProjection * Vec4{0, 0, z, 1};
        EXPECT_NEAR(clip.z / clip.w, ndc, 1e-4) << z;
    }
}

// Encodes in memory, so the cache can be given PNG bytes without a file. Rows are tightly packed
// at w * 4 bytes.
std::vector<std::uint8_t> encodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx);
            // Appends instead of assigning, so the result is right even if the encoder hands over
            // its output in pieces.
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

class Textures : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    // Refers to the engine's own cache, so it is valid only as long as the engine above it.
    TextureCache& cache = engine.service<TextureCache>();
};

TEST_F(Textures, EncodedPicturesDecodeUnderTheirKey) {
    // Four different pixels, the last with a low alpha, so swapped rows, columns or channels and
    // altered colours under transparency would show in the comparison.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    ASSERT_TRUE(cache.registerEncoded("banner", encodePng(2, 2, pixels)));
    const PixelImage* image = cache.find("banner");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, pixels);  // top row first, as registered

    // Registering again replaces the picture.
    cache.registerImage("banner", std::vector<std::uint8_t>(4, 7), 1, 1);
    EXPECT_EQ(cache.find("banner")->width, 1);
}

TEST_F(Textures, RefusesWhatIsNotAPictureAndKeepsTheOldOne) {
    cache.registerImage("photo", std::vector<std::uint8_t>(4, 9), 1, 1);
    Log::Capture log;
    // The bytes of a web page, as a server may send in place of a picture.
    EXPECT_FALSE(cache.registerEncoded("photo", {'<', 'h', 't', 'm', 'l', '>'}));
    // 1 x 1 needs 4 bytes, not 5. A refused picture must leave the earlier one in place.
    cache.registerImage("photo", std::vector<std::uint8_t>(5, 1), 1, 1);  // bytes do not match the size
    ASSERT_TRUE(cache.find("photo"));
    EXPECT_EQ(cache.find("photo")->rgba, std::vector<std::uint8_t>(4, 9));
    // One line for each of the two refusals.
    EXPECT_EQ(log.count("texture photo"), 2);
}

TEST_F(Textures, FileKeysLoadFromDiskAndMissingOnesAreReportedOnce) {
    const auto path = (dir / "tile.png").string();
    ASSERT_TRUE(writePng(path, PixelImage{1, 1, {1, 2, 3, 255}}));
    // Nothing was registered under this key: find() takes it as a path and loads the file itself.
    ASSERT_TRUE(cache.find(path));
    EXPECT_EQ(cache.find(path)->rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));

    Log::Capture log;
    const auto missing = (dir / "nope.png").string();
    EXPECT_FALSE(cache.find(missing));
    EXPECT_FALSE(cache.find(missing));  // drawn every frame: one line, not one per frame
    EXPECT_EQ(log.count("nope.png"), 1);
}

TEST_F(Textures, SamplingIsKeptWithThePictureAcrossReRegistering) {
    Log::Capture log;
    EXPECT_EQ(cache.sampling("page"), TextureSampling{});  // no picture yet: the default
    EXPECT_FALSE(cache.setSampling("page", {}));  // nothing to set it on (reported once for both)
    EXPECT_EQ(log.count("texture page"), 1);

    cache.registerImage("page", std::vector<std::uint8_t>(4, 1), 1, 1);
    EXPECT_EQ(cache.sampling("page").filter, TextureSampling::Filter::Trilinear);
    // Differs from the Trilinear default, so a reset on registering again could not go unnoticed.
    const TextureSampling viewer{TextureSampling::Wrap::Repeat, TextureSampling::Filter::Point, 4};
    ASSERT_TRUE(cache.setSampling("page", viewer));
    EXPECT_EQ(cache.sampling("page"), viewer);

    // A picture of another size under the same key: the pixels change but the sampling stays. It
    // is unregistering that drops it and brings back the default.
    cache.registerImage("page", std::vector<std::uint8_t>(8, 2), 2, 1);
    EXPECT_EQ(cache.sampling("page"), viewer);
    cache.unregister("page");
    EXPECT_EQ(cache.sampling("page"), TextureSampling{});
}

}  // namespace
}  // namespace kampus::render
