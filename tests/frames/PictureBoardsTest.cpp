// Boards that step through pictures: with buttons stopping at the ends, advancing by themselves
// every five seconds, and the sliding strip.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/frames/FrameScene.h"
#include "world/ImageSlider.h"
#include "world/NextBackImageToMaterial.h"
#include "world/Switch_Pictures.h"

namespace kampus::test {
namespace {

// Steps three kinds of picture board through their lists and compares the index with the texture
// on show. The boards are filled in before the first frame, because the counts and the first
// picture are expected to be in place after it. Paged boards are driven by direct calls, the timed
// ones by advancing the engine's clock past each change.
struct NextBackBoard : ::testing::Test {
    NextBackBoard() {
        GameObject& o = scene.engine.CreateObject("Board");
        board = &o.AddComponent<NextBackImageToMaterial>();
        board->listTexture = {"p/1", "p/2", "p/3"};
        board->targetRenderer = &o.AddComponent<MeshRenderer>();
        board->butnnext = &o.AddChild("Next");
        board->butnprev = &o.AddChild("Prev");
        scene.frame();
    }
    FrameScene scene;
    NextBackImageToMaterial* board = nullptr;
};

TEST_F(NextBackBoard, StopsAtBothEndsAndHidesTheButtonWithNowhereToGo) {
    EXPECT_FALSE(board->butnprev->activeSelf());
    EXPECT_TRUE(board->butnnext->activeSelf());
    // One press and the state expected after it: the index and which of the two buttons is still
    // visible.
    struct Step {
        bool next;
        int index;
        bool prevShown, nextShown;
    };
    // The index runs 1, 2, 2, 1, 0, 0: each end is pressed once more than there are pictures, and
    // that extra press must change nothing.
    const Step steps[] = {{true, 1, true, true},   {true, 2, true, false},  {true, 2, true, false},
                          {false, 1, true, true},  {false, 0, false, true}, {false, 0, false, true}};
    for (const Step& s : steps) {
        s.next ? board->Next() : board->Prev();
        EXPECT_EQ(board->curentindex, s.index);
        // Texture names count from one, so index 1 must show "p/2".
        EXPECT_EQ(board->targetRenderer->texture, "p/" + std::to_string(s.index + 1));
        EXPECT_EQ(board->butnprev->activeSelf(), s.prevShown) << s.index;
        EXPECT_EQ(board->butnnext->activeSelf(), s.nextShown) << s.index;
    }
}

// Sets up a board of three textures on a mesh; the automatic advance is chosen before the first
// frame runs.
struct SwitchBoard {
    explicit SwitchBoard(FrameScene& scene, bool autoRefresh) {
        GameObject& o = scene.engine.CreateObject("Switch_Pictures");
        board = &o.AddComponent<Switch_Pictures>();
        board->fotoTexture = {"s/1", "s/2", "s/3"};
        board->fotoMeshPlace = &o.AddComponent<MeshRenderer>();
        board->AutoRefresh = autoRefresh;
        scene.frame();
    }
    const std::string& shown() const { return board->fotoMeshPlace->texture; }
    Switch_Pictures* board = nullptr;
};

TEST(SwitchPictures, PagingStopsAtTheEnds) {
    FrameScene scene;
    SwitchBoard b(scene, false);
    EXPECT_EQ(b.board->countImage, 3);
    // Already at index 0, so stepping back must leave the first picture in place.
    b.board->Previous();
    EXPECT_EQ(b.shown(), "s/1");
    // Two steps reach the last picture; the other two must be ignored and not wrap around.
    for (int i = 0; i < 4; ++i) b.board->Next();
    EXPECT_EQ(b.board->index, 2);
    EXPECT_EQ(b.shown(), "s/3");
}

TEST(SwitchPictures, AutoAdvanceShowsEachPictureFiveSecondsThenStaysOnTheLast) {
    FrameScene scene;
    SwitchBoard b(scene, true);
    EXPECT_EQ(b.shown(), "s/1");
    // The helper has already stepped one frame of 1/60 s, so this stops at about 4.92 s, just
    // short of the first change.
    scene.engine.Advance(4.9);
    EXPECT_EQ(b.shown(), "s/1");
    scene.engine.Advance(0.2);  // 5.1 s
    EXPECT_EQ(b.shown(), "s/2");
    scene.engine.Advance(5.0);  // 10.1 s
    EXPECT_EQ(b.shown(), "s/3");
    // Time for four more changes; the board must neither wrap nor run past index 2.
    scene.engine.Advance(20.0);
    EXPECT_EQ(b.shown(), "s/3");
    EXPECT_EQ(b.board->index, 2);
}

TEST(SwitchPictures, PicturesForTheImageElementWhenThereAreNoTextures) {
    FrameScene scene;
    GameObject& o = scene.engine.CreateObject("Switch_Pictures");
    auto& board = o.AddComponent<Switch_Pictures>();
    // With fotoTexture left empty, both the count and the pictures have to come from this list,
    // and they go to the image element instead of a mesh.
    board.fotoSprite = {"a", "b"};
    board.fotoImagePlace = &o.AddChild("Image").AddComponent<ui::Image>();
    scene.frame();
    EXPECT_EQ(board.countImage, 2);
    board.Next();
    EXPECT_EQ(board.fotoImagePlace->texture, "b");
}

TEST(ImageSlider, SlidesOneStepPerIntervalAndBackToTheStartAfterTheLast) {
    // The slider does not move in a headless process, so this scene has to be set up as one with a
    // display.
    FrameScene scene(/*headless=*/false);
    GameObject& strip = scene.engine.CreateObject("Strip");
    auto& rect = strip.AddComponent<ui::Image>();
    for (int i = 0; i < 3; ++i) strip.AddChild("Picture" + std::to_string(i)).AddComponent<ui::Image>();
    auto& slider = strip.AddComponent<ImageSlider>();
    slider.rectTransform = &rect;
    slider.timeNextSkip = 2;
    slider.xAddition = 300;
    slider.timeSlide = 0.5f;
    scene.frame();
    // This is the number of pictures under the strip, one more than the highest index reached.
    EXPECT_EQ(slider.maxIndex, 3);

    // The first step is due at 2 s and its slide lasts 0.5 s, so at 2.7 s the strip rests at one
    // step of -300.
    scene.engine.Advance(2.1 + 0.6);
    EXPECT_EQ(slider.index, 1);
    EXPECT_NEAR(rect.rect.x, -300, 0.01);
    // At 4.8 s the second step, due at 4 s, has also finished. Intervals therefore run from start
    // to start; a wait counted from the end of the slide would still be sliding here.
    scene.engine.Advance(2.1);
    EXPECT_EQ(slider.index, 2);
    EXPECT_NEAR(rect.rect.x, -600, 0.01);
    // The third step, due at 6 s, returns to index 0 and x = 0 instead of going on to -900.
    scene.engine.Advance(2.1);
    EXPECT_EQ(slider.index, 0);
    EXPECT_NEAR(rect.rect.x, 0, 0.01);
}

TEST(ImageSlider, StandsStillInAHeadlessProcess) {
    // FrameScene is headless unless told otherwise, and that is the condition under test.
    FrameScene scene;
    GameObject& strip = scene.engine.CreateObject("Strip");
    auto& rect = strip.AddComponent<ui::Image>();
    strip.AddChild("Picture").AddComponent<ui::Image>();
    auto& slider = strip.AddComponent<ImageSlider>();
    slider.rectTransform = &rect;
    scene.engine.Advance(10);
    EXPECT_EQ(slider.index, 0);
    EXPECT_EQ(rect.rect.x, 0);
}

}  // namespace
}  // namespace kampus::test
