// The gallery window pages through its pictures and wraps around at both ends.
#include <gtest/gtest.h>

#include "scenes/prefabs/PictureFramePrefabs.h"
#include "tests/frames/FrameScene.h"

namespace kampus::test {
namespace {

// Builds a board of five pictures tied to one window, then pages it through the board's methods or
// the window's buttons. Both routes move the same zero-based index, which the window shows counted
// from one, so index 0 reads "1/5" and index 4 reads "5/5".
struct GaleryOfFive : ::testing::Test {
    GaleryOfFive() {
        window = scenes::PictureWindowPrefab(*scene.canvas, "GaleryWindow", "Galeri", true);
        galery = &scenes::GaleryBoardPrefab(scene.engine, "Galery", {"g/1", "g/2", "g/3", "g/4", "g/5"},
                                            {0, 1.5f, 0}, 0, window);
        // After this single frame the window already holds the first picture, although nothing has
        // opened it yet.
        scene.frame();
    }
    FrameScene scene;
    scenes::PictureWindowView window;
    GaleryHelper* galery = nullptr;
};

TEST_F(GaleryOfFive, StartsAtTheFirstPicture) {
    EXPECT_EQ(window.index->text, "Galery 1/5");
    EXPECT_EQ(window.picture->texture, "g/1");
}

TEST_F(GaleryOfFive, NextFromTheLastWrapsToTheFirst) {
    // Four steps take the index from 0 to 4, the last of the five.
    for (int i = 0; i < 4; ++i) galery->Next();
    ASSERT_EQ(window.index->text, "Galery 5/5");
    ASSERT_EQ(window.picture->texture, "g/5");
    // Opening must keep the current position: if it went back to index 0, the click below would
    // lead to 1 and not wrap to 0.
    galery->Open();
    ASSERT_TRUE(window.next->Click());
    EXPECT_EQ(galery->index, 0);
    EXPECT_EQ(window.index->text, "Galery 1/5");
    EXPECT_EQ(window.picture->texture, "g/1");
}

TEST_F(GaleryOfFive, PreviousFromTheFirstWrapsToTheLast) {
    galery->Open();
    // From index 0 a step back lands on 4, shown as "5/5".
    ASSERT_TRUE(window.previous->Click());
    EXPECT_EQ(window.index->text, "Galery 5/5");
    EXPECT_EQ(window.picture->texture, "g/5");
}

TEST_F(GaleryOfFive, OpenTakesTheControlsAndCloseGivesThemBack) {
    galery->Open();
    EXPECT_TRUE(window.window->activeSelf());
    EXPECT_TRUE(scene.game->_playerDisableControl);
    window.close->Click();
    EXPECT_FALSE(window.window->activeSelf());
    EXPECT_FALSE(scene.game->_playerDisableControl);
}

}  // namespace
}  // namespace kampus::test
