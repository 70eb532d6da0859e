// The class screen's quiz operations: a module's quiz and review buttons, the attempt list and its
// reload after a finished quiz, against a fake kampus-api.
#include <gtest/gtest.h>

#include <atomic>

#include "core/NotificationSystem.h"
#include "platform/record/Record.h"
#include "platform/ui/RichText.h"
#include "quiz/QuisManager.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus::test {
namespace {

using protocol::InfoAttempQuis;

// Attempt i gets number i + 1, score 10 * (i + 1) and day 2i of the month, so the second of two
// reads "20" and 2026-12-21. The date stays well formed for up to ten attempts, because i is
// appended as a single digit.
std::string reviewBody(int attempts) {
    protocol::ReviewQuisListResponse r;
    r.result = "success";
    r.questions = {{"11", "Ibu kota?", "Jakarta", "Bandung", "Surabaya", "Medan", "Makassar", "", ""}};
    for (int i = 0; i < attempts; ++i)
        r.info_attempt.push_back(
            InfoAttempQuis{std::to_string(i + 1), 10 * (i + 1), false, "2026-12-2" + std::to_string(i) + " 09:00:00",
                           "a#", "n", 7});
    return record::encode(r);
}

// Members are built in the order they are declared. The two flags come before the server because
// its handlers read them, and they are atomic because those handlers run on the server's thread
// while a test changes them. The client follows because it needs the server's root.
struct ClassQuizFixture : ::testing::Test {
    std::atomic<int> attempts{1};
    std::atomic<bool> refuseAttempt{false};
    FakeHttpServer server{std::map<std::string, FakeRoute>{
        {"getreviewquis.php", [this](const FakeForm& f) {
             // A request for any quiz but 7 gets a 404, so a wrong id shows up as a failed load.
             return FakeReply{f.at("id_quis") == "7" ? 200 : 404, reviewBody(attempts)};
         }},
        {"getlistmodulandinfo.php", [](const FakeForm&) {
             protocol::ListModulKelasResponse r{"success", "", 1, {{"3", "Modul Geografi", "", "", "", true, "", "7"}}};
             return FakeReply{200, record::encode(r)};
         }},
        {"attemptquis.php", [this](const FakeForm& f) {
             // The refusal travels with HTTP 200: the client has to look at "result", since the
             // status alone looks like success.
             if (refuseAttempt) return FakeReply{200, R"({"result":"failed","message":"Kuis sudah ditutup"})"};
             protocol::ListSoalQuisResponse r;
             // Start and current time are equal, so no time has passed and the countdown starts at
             // the full 10 minutes, "10:00".
             r.attempttime = r.datetimenow = "2026-12-24 08:00:00";
             r.duration = 10;
             // The seed echoes the requested quiz id, which lets a test read from currentSeed
             // which quiz was asked for.
             r.seed = std::stoi(f.at("id_quis"));
             r.questions = {{"11", "Ibu kota?", "Jakarta", "Bandung", "Surabaya", "Medan", "Makassar", "", ""}};
             return FakeReply{200, record::encode(r)};
         }},
    }};
    KelasClient client{server.root()};
    KelasManager& kelas = *client.kelas;
    QuisManager& quis = *client.screen.quiz.quis;

    void SetUp() override {
        client.signIn("tok", "5", "Ani");
        // The module list is put in place directly, so OpenDetailModul(0) finds its entry without
        // a list request first.
        kelas.listModulKelasResponse = {"success", "", 1, {{"3", "Modul Geografi", "", "", "", false, "", "7"}}};
    }
    // The tests use child 3 as the quiz button and child 4 as the review button.
    GameObject& button(std::size_t i) { return kelas.buttonpanelmodul->child(i); }
    // A failed ASSERT here leaves just this helper; the calling test records the failure and runs
    // on.
    void openModule() {
        kelas.OpenDetailModul(0);
        ASSERT_TRUE(client.waitIdle());
    }
};

TEST_F(ClassQuizFixture, ReviewButtonShowsOnlyWithAnAttempt) {
    // Both counts run on the same screen, so the second pass also proves that a hidden review
    // button comes back.
    for (int count : {0, 2}) {
        attempts = count;
        openModule();
        EXPECT_TRUE(button(3).activeSelf()) << "the module has a quiz";
        EXPECT_EQ(button(4).activeSelf(), count > 0) << count;
        EXPECT_EQ(kelas.lastReviewQuisRespons.info_attempt.size(), std::size_t(count));
        EXPECT_FALSE(client.loading());
    }
}

TEST_F(ClassQuizFixture, AttemptListCardsOpenTheirReview) {
    attempts = 2;
    openModule();
    button(4).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(kelas.reviewPanel->activeSelf());
    ASSERT_EQ(kelas.tempcardListReviewQuis.size(), 2u);
    GameObject& second = *kelas.tempcardListReviewQuis[1];
    // The card holds the escaped form of the date, so the expected text has to go through the same
    // escaping.
    EXPECT_EQ(second.child(1).GetComponent<ui::Text>()->text, ui::escapeRichText("2026-12-21 09:00:00"));
    EXPECT_EQ(second.child(3).GetComponent<ui::Text>()->text, "20");
    // Child 4 of the card opens the review of that one attempt, in the same panel the quiz itself
    // uses.
    second.child(4).GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(quis.quispanel->activeSelf());
    EXPECT_EQ(quis.tjudulquis->text, "Review Quis");
    EXPECT_EQ(quis.currentSeed, 7);
}

TEST_F(ClassQuizFixture, QuizButtonStartsAnAttemptOfTheModulesQuiz) {
    openModule();
    button(3).GetComponent<ui::Button>()->Click();
    // The loading sign has to be up right after the click, before the answer has been pumped in.
    EXPECT_TRUE(client.loading());
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(client.loading());
    ASSERT_TRUE(quis.quispanel->activeSelf());
    EXPECT_EQ(quis.currentSeed, 7) << "the attempt of quiz 7";
    EXPECT_EQ(quis.tempcardsoald.size(), 1u);
    EXPECT_EQ(quis.tdurasiquis->text, "Waktu tersisa: 10:00");
}

TEST_F(ClassQuizFixture, RefusedAttemptSaysWhyAndOpensNothing) {
    refuseAttempt = true;
    openModule();
    // Called directly instead of through the button, with the quiz id the module carries.
    kelas.AttempQuis("7");
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(quis.quispanel->activeSelf());
    NotificationSystem* n = NotificationSystem::instance.of(client.engine);
    ASSERT_TRUE(n->panel->activeSelf());
    EXPECT_EQ(n->ttitlePopup->text, "Kuis Tidak Dapat Dibuka");
    // Searched for, not compared, so the popup may put other words around the server's reason.
    EXPECT_NE(n->tmessagePoup->text.find("Kuis sudah ditutup"), std::string::npos);
}

TEST_F(ClassQuizFixture, ReviewAfterAFinishedQuizShowsTheFreshAttemptsOnce) {
    attempts = 1;
    // The first load sees one attempt. The two cards expected below can therefore only come from a
    // new request made by OpenReviewPanel, not from the answer kept since this load.
    openModule();
    attempts = 2;  // the quiz just finished added one
    kelas.OpenReviewPanel();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.detailmodulpanel->activeSelf());
    ASSERT_TRUE(kelas.reviewPanel->activeSelf());
    EXPECT_EQ(kelas.tempcardListReviewQuis.size(), 2u);
    // Hidden by hand, so that a reload which still remembered the request to show the reviews
    // would visibly open the panel again.
    kelas.reviewPanel->SetActive(false);
    kelas.RefreshListModul();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(kelas.reviewPanel->activeSelf()) << "a plain reload does not show it again";
}

}  // namespace
}  // namespace kampus::test
