// The demo quiz: a demo student opens it on the demo class's module and finds its questions, and
// seeding again after a restart doubles nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "api/accounts/DemoAccounts.h"
#include "api/learning/DemoClass.h"
#include "api/quiz/DemoQuiz.h"
#include "api/store/Store.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Seeds accounts, class and quiz into a fresh server and then takes the quiz over HTTP as a demo
// student. The path is login, opening an attempt, then sending the answers. The other test seeds,
// restarts and seeds again, then counts the rows. Both depend on seed() having run first.
class DemoQuizTest : public ::testing::Test {
protected:
    void seed() {
        std::ostringstream out;
        api::seedDemoAccounts(api_.server().accounts(), std::string("demo-password"), out);
        api::seedDemoClass(api_.server().learning(), api_.server().accounts(),
                           api::bucketFolder(api_.database().dataDir()), out);
        // Comes last because a quiz row points at a module, and the modules are made with the
        // class.
        api::seedDemoQuiz(api_.server().learning(), api_.server().quizzes(), out);
    }
    std::int64_t count(const char* table) {
        return api_.server().store().runOne(std::string("SELECT COUNT(*) FROM ") + table)->integer(0);
    }

    ApiHarness api_;
};

TEST_F(DemoQuizTest, ADemoStudentTakesTheQuizOfTheSummaryModule) {
    seed();
    const auto& accounts = api::demoAccounts();
    // Takes the first account that is not a lecturer. Wrapping the role in std::string compares
    // the text and not a pointer.
    const auto student = std::find_if(accounts.begin(), accounts.end(), [](const auto& a) { return std::string(a.role) != "Dosen"; });
    ASSERT_NE(student, accounts.end());
    const auto token =
        api_.post("play/api/token.php", {{"email", student->email}, {"password", "demo-password"}}).text("token");
    // The quiz id is read from the store by way of its module's name, so the test does not depend
    // on which id it was given.
    const auto quiz = api_.server().store().runOne(
        "SELECT q.id FROM quizzes q JOIN modules m ON m.id = q.module_id WHERE m.name = 'Rangkuman'");
    ASSERT_TRUE(quiz);
    const auto a = api_.post("play/api/attemptquis.php", {{"id_quis", quiz->text(0)}},
                             {{"Authorization", "Bearer " + token}});
    ASSERT_EQ(a.result(), "success") << a.body;
    EXPECT_EQ(a.json["questions"].size(), 3u);
    EXPECT_EQ(a.json["duration"], 30);
    // One letter per question, each followed by "#": "b#c#a#" answers all three, and all
    // correctly, for a score of 100.
    const auto done = api_.post("play/api/sendjawabanquis.php", {{"id_quis", quiz->text(0)}, {"jawaban", "b#c#a#"}},
                                {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(done.json["score"], 100) << done.body;
}

TEST_F(DemoQuizTest, SeedingAgainAfterARestartDoublesNothing) {
    seed();
    api_.restart();
    seed();
    // count() asks api_ for its server on each call, so these figures come from the restarted one.
    EXPECT_EQ(count("quizzes"), 1);
    EXPECT_EQ(count("quiz_questions"), 3);
}

}  // namespace
}  // namespace kampus::test
