// The scene's dialogue box with its two choices and the game state: one tap is one answer, and the
// box takes the player's controls once and gives them back once, however it is closed.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

constexpr double kDt = 1.0 / 64;

class DialogChoicesTest : public ::testing::Test {
protected:
    DialogChoicesTest() {
        game._currentPlayer = &engine.CreateObject("Player");
        box.manager.dialogRateSpeed = float(kDt);
        box.yes.onClick.Subscribe([this] { ++accepted; });
        engine.Frame(0);
    }
    // An invitation with choices, typed out in the open box and waiting for an answer.
    void askAndWait() {
        box.manager.PlayDialog(true, "duzov", "Mau main?", /*showOKCancle=*/true, false, nullptr, false, 0);
        engine.Advance(0.5, kDt);
        ASSERT_TRUE(box.manager.isDialogDone);
        ASSERT_TRUE(box.yes.gameObject().activeInHierarchy());
    }
    void tap() {
        engine.input().pressMouse(0);
        engine.Frame(kDt);
        engine.input().releaseMouse(0);
        engine.Frame(kDt);
    }
    bool boxShown() const { return box.manager.dialogUI->activeSelf(); }

    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameManager& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    scenes::DialogBox box = scenes::DialogBoxPrefab(engine, nullptr);
    int accepted = 0;
};

TEST_F(DialogChoicesTest, TheChoicesHideWithTheBoxSoTheClosingTapPressesNone) {
    askAndWait();
    EXPECT_EQ(game.windowsCount, 1);
    tap();
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(box.yes.gameObject().activeInHierarchy());
    EXPECT_FALSE(box.no.gameObject().activeInHierarchy());
    // The same press reaching the buttons afterwards (as the window raises them after the frame).
    EXPECT_FALSE(box.yes.Click());
    EXPECT_FALSE(box.no.Click());
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(game.windowsCount, 0);
    EXPECT_FALSE(game._playerDisableControl);
}

TEST_F(DialogChoicesTest, NoGivesTheControlsBackOnce) {
    askAndWait();
    ASSERT_TRUE(box.no.Click());
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(box.yes.gameObject().activeSelf()) << "an answered choice hides both";
    EXPECT_EQ(game.windowsCount, 0);
    tap();
    box.manager.ForceCloseDialog();
    EXPECT_EQ(game.windowsCount, 0) << "the count of open windows never goes below 0";
    EXPECT_FALSE(game._playerDisableControl);
}

TEST_F(DialogChoicesTest, YesHidesTheChoicesAndLeavesTheBoxToTheScene) {
    askAndWait();
    ASSERT_TRUE(box.yes.Click());
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(box.yes.gameObject().activeSelf());
    EXPECT_FALSE(box.no.gameObject().activeSelf());
    EXPECT_FALSE(box.yes.Click()) << "a choice is answered once";
}

TEST_F(DialogChoicesTest, ADialogueStartedInTheOpenBoxIsStillOneWindow) {
    askAndWait();
    box.manager.PlayDialog(true, "duzov", "Satu lagi.", false, false, nullptr, false, 0);
    engine.Advance(0.5, kDt);
    EXPECT_EQ(game.windowsCount, 1);
    tap();
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(game.windowsCount, 0);
    EXPECT_FALSE(game._playerDisableControl) << "one close gives the controls back";
}

}  // namespace
}  // namespace kampus
