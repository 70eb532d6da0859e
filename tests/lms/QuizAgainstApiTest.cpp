// A demo student takes the demo quiz on the class screen against a real kampus-api, submits it and
// reviews the attempt: the server's score and verdicts arrive, and the correct letters never do.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "api/accounts/DemoAccounts.h"
#include "api/learning/DemoClass.h"
#include "api/quiz/DemoQuiz.h"
#include "api/store/Store.h"
#include "quiz/QuisManager.h"
#include "quiz/SoalOptionHelper.h"
#include "tests/api/ApiHarness.h"
#include "tests/lms/KelasClient.h"

namespace kampus::test {
namespace {

// Seeding runs in order of need: the class is given the accounts, and the quiz is given the
// learning data that the class filled.
TEST(QuizAgainstApi, ADemoStudentTakesSubmitsAndReviewsTheDemoQuiz) {
    ApiHarness api;
    std::ostringstream out;
    api::seedDemoAccounts(api.server().accounts(), std::string("demo-password"), out);
    api::seedDemoClass(api.server().learning(), api.server().accounts(), api::bucketFolder(api.database().dataDir()), out);
    api::seedDemoQuiz(api.server().learning(), api.server().quizzes(), out);
    const auto& accounts = api::demoAccounts();
    // The first account that is not a lecturer will do; the test depends on no particular student.
    const auto student = std::find_if(accounts.begin(), accounts.end(), [](const auto& a) { return std::string(a.role) != "Dosen"; });
    ASSERT_NE(student, accounts.end());
    // The token comes from the real sign-in endpoint, so the client's later requests pass the
    // server's own check of it.
    const std::string token =
        api.post("play/api/token.php", {{"email", student->email}, {"password", "demo-password"}}).text("token");
    const auto user = api.server().store().runOne(std::string("SELECT id FROM users WHERE email = '") + student->email + "'");
    const auto quiz = api.server().store().runOne(
        "SELECT q.id FROM quizzes q JOIN modules m ON m.id = q.module_id WHERE m.name = 'Rangkuman'");
    ASSERT_TRUE(user && quiz);

    KelasClient client{"http://127.0.0.1:" + std::to_string(api.port()) + "/"};
    client.signIn(token, std::to_string(user->integer(0)), student->fullName);
    KelasManager& kelas = *client.kelas;
    QuisManager& quis = *client.screen.quiz.quis;
    // Set by hand because the test goes straight to the attempt without opening the module on
    // screen.
    kelas.lastmodulquisid = quiz->text(0);
    kelas.lastmodulname = "Rangkuman";
    kelas.AttempQuis(kelas.lastmodulquisid);
    ASSERT_TRUE(client.waitIdle());
    ASSERT_TRUE(quis.quispanel->activeSelf());
    ASSERT_EQ(quis.originalOrder.size(), 3u);
    for (const auto& q : quis.listSoalQuisResponse.questions) EXPECT_EQ(q.jawabanbenar, "") << "never sent to a student";
    EXPECT_EQ(quis.tdurasiquis->text, "Waktu tersisa: 30:00");

    // The demo quiz's right answers, in server order: b, c, a.
    const int right[] = {1, 2, 0};
    // Options count from 0, so 1, 2, 0 select b, c, a. Going through originalOrder keeps the
    // answers matched to their questions whatever order the cards are displayed in.
    for (std::size_t i = 0; i < 3; ++i)
        quis.originalOrder[i]->GetComponent<SoalOptionHelper>()->selected(right[i])->SetIsOn(true);
    client.engine.Advance(5.1);  // one save on the way
    ASSERT_TRUE(client.waitIdle());
    client.screen.quiz.selesai->Click();
    ASSERT_TRUE(client.waitIdle());
    ASSERT_TRUE(quis.donepanel->activeSelf());
    // All three answers are right, hence 100. The client holds no correct letters, so the score
    // has to come from the server.
    EXPECT_EQ(quis.skor->text, "Skor Kamu: 100");
    EXPECT_TRUE(quis.temprespons.is_complete);

    kelas.GetReviewQuis(kelas.lastmodulquisid);
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(kelas.lastReviewQuisRespons.info_attempt.size(), 1u);
    for (const auto& q : kelas.lastReviewQuisRespons.questions) EXPECT_EQ(q.jawabanbenar, "");
    // The argument is an index into info_attempt, which holds one entry, so 0 is the attempt just
    // submitted.
    quis.ReviewQuis(0);
    // With jawabanbenar empty, the "(Benar)" mark can only rest on the server's verdicts. Each
    // card must carry it because each answer was right.
    for (GameObject* card : quis.originalOrder) {
        const std::string& text = card->GetComponent<SoalOptionHelper>()->soal->text;
        EXPECT_NE(text.find("(Benar)"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace kampus::test
