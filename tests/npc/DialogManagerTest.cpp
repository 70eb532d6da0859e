/*
 * Steps a dialogue box frame by frame and checks what it shows at exact moments: the opening
 * pause, letter-by-letter typing, page breaks, closing, choices and the completion event. A test
 * starts a dialogue on the box or through a PlayDialogSimple, moves the engine clock and then
 * reads the text and flags. Since a frame is 1/64 s, many expected times are written as frame
 * counts. isplaying covers the typing, and isDialogDone marks a finished box that a tap may close.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "npc/PlayDialogSimple.h"
#include "platform/log/Log.h"
#include "tests/npc/DialogBoxFixture.h"

namespace kampus {
namespace {

constexpr double kDt = test::DialogBoxFixture::kDt;
// The opening pause ends in the first frame at or after 1.2 s.
constexpr double kTypingStarts = 77 * kDt;

// Each test gets a new scene whose clock stands at 0, so a dialogue started first thing can be
// checked with absolute times; later ones count from now().
class DialogManagerTest : public ::testing::Test, protected test::DialogBoxFixture {
protected:
    void play(const std::string& text, bool iscontinue = false, bool stopWhenDone = false) {
        box->PlayDialog(iscontinue, "Ana", text, false, false, nullptr, stopWhenDone, 0);
    }
};

TEST_F(DialogManagerTest, OpensWithAPauseThenTypesOneLetterPerRate) {
    box->dialogRateSpeed = float(4 * kDt);
    Log::Capture log;
    play("abc");
    EXPECT_TRUE(log.contains("Startting"));
    EXPECT_TRUE(box->isplaying);
    EXPECT_TRUE(boxShown());
    EXPECT_FALSE(box->mainUI->activeSelf()) << "a fresh dialogue hides the world interface";
    EXPECT_FALSE(linesShown());

    // 76 frames are 1.1875 s, just short of 1.2 s, and the 77th brings the clock to 1.203125 s.
    runUntil(kTypingStarts - kDt);
    EXPECT_FALSE(linesShown()) << "the lines stay hidden for 1.2 s";
    EXPECT_EQ(typed(), "");

    struct Sample {
        double at;
        const char* text;
    };
    // At four frames a letter, b follows a after 4 frames and c after 8; the delay after c runs to
    // frame 12, and only then does isplaying drop.
    for (const Sample s : {Sample{kTypingStarts, "a"}, Sample{kTypingStarts + 3 * kDt, "a"},
                           Sample{kTypingStarts + 4 * kDt, "ab"}, Sample{kTypingStarts + 8 * kDt, "abc"}}) {
        runUntil(s.at);
        EXPECT_EQ(typed(), s.text) << "at " << s.at;
    }
    EXPECT_TRUE(linesShown());
    EXPECT_EQ(box->tName->text, "Ana");
    EXPECT_TRUE(box->isplaying) << "the last letter's delay is still running";
    runUntil(kTypingStarts + 12 * kDt);
    EXPECT_FALSE(box->isplaying);
    EXPECT_TRUE(box->isDialogDone);
}

TEST_F(DialogManagerTest, ContinuingInAnOpenBoxSkipsThePauseAndKeepsTheLinesShown) {
    box->dialogRateSpeed = float(kDt);
    play("abc", /*iscontinue=*/true);
    EXPECT_TRUE(linesShown());
    EXPECT_TRUE(box->mainUI->activeSelf());
    EXPECT_EQ(typed(), "a") << "the first letter appears at once";
    runUntil(3 * kDt);
    EXPECT_EQ(typed(), "abc");
}

TEST_F(DialogManagerTest, AFullPagePausesTwoSecondsAndTheNextPageStartsCleared) {
    box->dialogRateSpeed = float(kDt);
    // The letter that opens a page is not counted, so the second page holds 251 letters.
    const std::string first(250, 'a'), second(251, 'b');
    // In frames, the first page ends at 250 and the 2 s pause is 128, so b appears at 378; 251
    // letters later it is 629, and c follows at 757.
    play(first + second + "c", true);
    const double firstDone = 250 * kDt;
    runUntil(firstDone + 1.9);
    EXPECT_EQ(typed(), first) << "the full page stays for the pause";
    runUntil(firstDone + 2.0);
    EXPECT_EQ(typed(), "b");
    const double secondDone = firstDone + 2.0 + 251 * kDt;
    runUntil(secondDone + 1.9);
    EXPECT_EQ(typed(), second);
    runUntil(secondDone + 2.0);
    EXPECT_EQ(typed(), "c");
}

TEST_F(DialogManagerTest, MultiByteLettersAreTypedWhole) {
    box->dialogRateSpeed = float(kDt);
    // The two letters take 2 and 3 bytes in UTF-8, so typing byte by byte would show broken text
    // in between.
    play("é€", true);
    EXPECT_EQ(typed(), "é");
    runUntil(kDt);
    EXPECT_EQ(typed(), "é€");
}

TEST_F(DialogManagerTest, ATapOrTouchClosesOnlyOnceTheTextIsDone) {
    box->dialogRateSpeed = float(kDt);
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "left mouse button");
        play("abcd", true);
        engine.input().pressMouse(0);
        engine.Frame(kDt);
        engine.input().releaseMouse(0);
        EXPECT_TRUE(boxShown()) << "a tap while typing does nothing";
        runUntil(now() + 5 * kDt);
        ASSERT_TRUE(box->isDialogDone);
        // A continued dialogue leaves mainUI shown, so it is hidden by hand here; otherwise the
        // check after closing would pass without the box doing anything.
        box->mainUI->SetActive(false);
        if (touch) engine.input().setTouches({Touch{}});
        else engine.input().pressMouse(0);
        engine.Frame(kDt);
        engine.input().setTouches({});
        engine.input().releaseMouse(0);
        EXPECT_FALSE(boxShown());
        EXPECT_TRUE(box->mainUI->activeSelf());
        EXPECT_FALSE(box->isDialogDone);
    }
}

TEST_F(DialogManagerTest, StopWhenDoneLeavesTheBoxOpenThroughTaps) {
    box->dialogRateSpeed = float(kDt);
    play("ab", true, /*stopWhenDone=*/true);
    runUntil(5 * kDt);
    EXPECT_FALSE(box->isplaying);
    // isDialogDone stays false here, so neither a tap nor CloseDialog takes effect and it takes
    // ForceCloseDialog to shut the box.
    EXPECT_FALSE(box->isDialogDone);
    engine.input().pressMouse(0);
    engine.Frame(kDt);
    EXPECT_TRUE(boxShown());
    box->CloseDialog();
    EXPECT_TRUE(boxShown()) << "CloseDialog only closes a box that waits for a tap";
    box->ForceCloseDialog();
    EXPECT_FALSE(boxShown());
}

TEST_F(DialogManagerTest, ASecondDialogueWhileTypingIsIgnoredButOneAfterTypingStarts) {
    box->dialogRateSpeed = float(kDt);
    play("abcdef", true);
    // This request is dropped, not queued: after ten frames, well past the six letters, the name
    // and text are still the first dialogue's.
    box->PlayDialog(true, "Budi", "xyz", false, false, nullptr, false, 0);
    runUntil(10 * kDt);
    EXPECT_EQ(box->tName->text, "Ana");
    EXPECT_EQ(typed(), "abcdef");
    ASSERT_TRUE(box->isDialogDone);

    box->PlayDialog(true, "Budi", "xyz", false, false, nullptr, false, 0);
    EXPECT_EQ(box->tName->text, "Budi");
    runUntil(now() + 4 * kDt);
    EXPECT_EQ(typed(), "xyz");
    EXPECT_TRUE(boxShown());
}

TEST_F(DialogManagerTest, ChoiceButtonsAppearWhenTheTextIsComplete) {
    box->dialogRateSpeed = float(kDt);
    box->PlayDialog(true, "Ana", "abc", /*showOKCancle=*/true, false, nullptr, false, 0);
    // By frame 2 all three letters are out, but the delay of the last one runs until frame 3, so
    // the buttons are still hidden.
    runUntil(2 * kDt);
    for (GameObject* b : box->btn) EXPECT_FALSE(b->activeSelf());
    runUntil(4 * kDt);
    for (GameObject* b : box->btn) EXPECT_TRUE(b->activeSelf());
}

// The completion event, through a prepared speech, with and without closing by itself.
class CompletionTest : public DialogManagerTest {
protected:
    void SetUp() override {
        box->dialogRateSpeed = float(kDt);
        speech = &engine.CreateObject("NPC").AddComponent<PlayDialogSimple>();
        speech->dialogManager = box;
        speech->iscontinue = true;
        speech->dialog = "abc";
        speech->caller = "Pak Wayan";
        speech->WaitTime = 0.5f;
        speech->actionWhenDone.Subscribe([this] { ++fired; });
    }
    PlayDialogSimple* speech = nullptr;
    int fired = 0;
    static constexpr double kTextDone = 3 * kDt;  // three letters, one frame each
};

TEST_F(CompletionTest, ClosingByItselfFiresTheEventWaitTimeAfterTheClose) {
    speech->closedialogwhendone = true;
    speech->PlayDialog();
    EXPECT_EQ(box->tName->text, "Pak Wayan");
    // The text ends at frame 3, the box closes 64 frames later at 67 and the event follows 32
    // frames after that at 99; each is checked one frame before and on the frame itself.
    runUntil(kTextDone + 1.0 - kDt);
    EXPECT_TRUE(boxShown());
    runUntil(kTextDone + 1.0);
    EXPECT_FALSE(boxShown()) << "closed 1 s after the text ended";
    runUntil(kTextDone + 1.5 - kDt);
    EXPECT_EQ(fired, 0);
    runUntil(kTextDone + 1.5);
    EXPECT_EQ(fired, 1);
    runUntil(kTextDone + 4);
    EXPECT_EQ(fired, 1);
}

TEST_F(CompletionTest, OtherwiseTheEventFiresWaitTimeAfterTheTextWithTheBoxOpen) {
    speech->PlayDialog();
    runUntil(kTextDone + 0.5 - kDt);
    EXPECT_EQ(fired, 0);
    runUntil(kTextDone + 0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(box->isDialogDone);
}

TEST_F(DialogManagerTest, TakesTheControlsWhileOpenAndGivesThemBackOnClose) {
    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    gm._currentPlayer = &engine.CreateObject("Player");
    engine.Frame(kDt);
    box->dialogRateSpeed = float(kDt);
    play("ab", true);
    EXPECT_TRUE(gm._playerDisableControl);
    EXPECT_EQ(gm.windowsCount, 1);
    EXPECT_TRUE(engine.screen().cursorVisible);
    // The clock has already moved one frame, so the wait counts from now(); CloseDialog does
    // nothing until the two letters are done.
    runUntil(now() + 3 * kDt);
    box->CloseDialog();
    EXPECT_FALSE(gm._playerDisableControl);
    EXPECT_EQ(gm.windowsCount, 0);
}

}  // namespace
}  // namespace kampus
