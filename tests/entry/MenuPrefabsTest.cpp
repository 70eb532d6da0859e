// The shared screen pieces the menu and the world scenes are built from: their buttons do what
// their labels say, and the dialogue box keeps running while it hides.
#include <gtest/gtest.h>

#include "scenes/prefabs/AssistantPanelPrefab.h"
#include "scenes/prefabs/DialogBoxPrefab.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "platform/log/Log.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Builds single prefabs in an otherwise empty engine and works them through their buttons, finding
// each button by object name below a given root. Every test creates its prefab and runs one frame
// before using it, which is also when the feedback panels become reachable through their static
// instances. After that the tests either click and check at once, or advance the engine until the
// dialogue or the request has run its course.
class PrefabTest : public ::testing::Test {
protected:
    // The named object must exist below root and carry a ui::Button, because both lookups are
    // dereferenced unchecked.
    ui::Button& button(GameObject& root, const std::string& name) {
        return *root.FindDescendant(name)->GetComponent<ui::Button>();
    }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

TEST_F(PrefabTest, FeedbackPanelsRegisterAndTheirButtonsCloseThem) {
    auto feedback = scenes::FeedbackPrefabs(engine);
    engine.Frame(0);
    ASSERT_EQ(LoadingApi::instace.get(), &feedback.loading);
    ASSERT_EQ(NotificationSystem::instance.get(), &feedback.notification);
    ASSERT_EQ(NotificationSystem2::instance.get(), &feedback.notification2);

    LoadingApi::instace->showLoading();
    EXPECT_TRUE(feedback.loading.panel->activeSelf());
    LoadingApi::instace->showPopupinfo("Tersimpan");
    ASSERT_TRUE(button(*feedback.loading.popuppanel, "OkButton").Click());
    EXPECT_FALSE(feedback.loading.popuppanel->activeSelf());

    auto& n = feedback.notification;
    n.ShowPopUpDialog("Judul", "Pesan");
    EXPECT_EQ(n.tmessagePoup->text, "Pesan");
    ASSERT_TRUE(button(*n.panel, "CloseButton").Click());
    EXPECT_FALSE(n.panel->activeSelf());

    int confirmed = 0;
    n.ShowConfirmDialog([&] { ++confirmed; }, "Hapus?", "Yakin?");
    ASSERT_TRUE(button(*n.confirmPanel, "CancelButton").Click());
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(n.confirmPanel->activeSelf());
    // Opened a second time because Cancel closed it. Both callbacks raise the same counter, so the
    // 1 expected below also shows that the cancelled callback did not run late.
    n.ShowConfirmDialog([&] { ++confirmed; }, "Hapus?", "Yakin?");
    ASSERT_TRUE(button(*n.confirmPanel, "ConfirmButton").Click());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(n.confirmPanel->activeSelf());

    feedback.notification2.ShowPopUpDialog("Dua", "Kedua");
    ASSERT_TRUE(button(*feedback.notification2.panel, "CloseButton").Click());
    EXPECT_FALSE(feedback.notification2.panel->activeSelf());
}

TEST_F(PrefabTest, TheDialogueBoxFiresItsEventAfterClosingItself) {
    auto& world = engine.CreateObject("WorldUI");
    auto box = scenes::DialogBoxPrefab(engine, &world);
    engine.Frame(0);
    // This is 1/64 s, the same as the step passed to Advance, and it is exact in binary, so the
    // typing time adds up without rounding.
    box.manager.dialogRateSpeed = 0.015625f;
    OnDialogDone done;
    int fired = 0;
    done.Subscribe([&] { ++fired; });
    box.manager.PlayDialog(false, "Ani", "Mau main?", true, true, &done, false, 0.5f);
    // "Mau main?" has 9 characters, so typing takes 9 * 0.015625 = 0.140625 s and the whole
    // advance is 2.440625 s, long enough for the box to have closed itself.
    engine.Advance(1.3 + 9 * 0.015625 + 1.0, 1.0 / 64);
    EXPECT_FALSE(box.manager.dialogUI->activeSelf());
    EXPECT_TRUE(world.activeSelf());
    // Runs 0.6 s more, longer than the 0.5 passed as PlayDialog's last argument. A count of
    // exactly 1 also rules out a repeated event.
    engine.Advance(0.6, 1.0 / 64);
    EXPECT_EQ(fired, 1);
    // activeSelf reads only the button's own flag, while Click also needs the parents to be
    // active, so the button can be active here and still refuse the click below.
    EXPECT_TRUE(box.yes.gameObject().activeSelf()) << "the choices stay until the scene hides them";
    EXPECT_FALSE(box.no.Click()) << "but they hide with the box";

    // Playing again brings the box back and with it the choices left over from the first dialogue;
    // pressing one then hides both.
    box.manager.PlayDialog(true, "Ani", "Lagi?", false, false, nullptr, false, 0);
    ASSERT_TRUE(box.no.Click());
    EXPECT_FALSE(box.yes.gameObject().activeSelf());
    EXPECT_FALSE(box.no.gameObject().activeSelf());
}

TEST_F(PrefabTest, EnterInTheAssistantsFieldAndTheSendButtonBothSend) {
    auto box = scenes::DialogBoxPrefab(engine, nullptr);
    auto assistant = scenes::AssistantPanelPrefab(engine, box.manager);
    engine.Frame(0);
    // Nobody listens there: each press ends in a logged failure and a ready panel. (With a key: without
    // one nothing is sent at all.)
    assistant.manager.apiKey = "sk-test";
    assistant.manager.apiUrl = "http://127.0.0.1:" + std::to_string(test::freePort()) + "/v1/chat/completions";
    assistant.panel.SetActive(true);
    Log::Capture log;
    assistant.manager.tInput->SetTextFromUser("Di mana perpustakaan?");
    assistant.manager.tInput->Submit();
    // canSend drops as soon as the message is submitted, so the pump below can use its return as
    // the sign that the request has ended.
    EXPECT_FALSE(assistant.manager.canSend);
    EXPECT_TRUE(assistant.manager.spinerLoading->activeSelf());
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return assistant.manager.canSend; }));
    ASSERT_TRUE(assistant.manager.tSend->Click());
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return assistant.manager.canSend; }));
    // One line for Enter and one for the button: if either did nothing, the count would be 1.
    EXPECT_EQ(log.count("Waiting.."), 2);
    EXPECT_EQ(log.count("Error: "), 2);
    ASSERT_TRUE(button(assistant.panel, "CloseButton").Click());
    EXPECT_FALSE(assistant.panel.activeSelf());
}

}  // namespace
}  // namespace kampus
