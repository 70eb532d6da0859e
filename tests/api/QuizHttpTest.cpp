// Taking and reviewing quizzes over HTTP, on SQLite and on PostgreSQL: the deadline and its grace on
// a stepped clock, resuming, scoring, refusals, who may call what, one open attempt per student
// (also under concurrent openings), and answers that outlive a restart. Every answer a test reads
// is also scanned for a correct letter.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "api/accounts/AccountService.h"
#include "api/learning/LearningService.h"
#include "api/learning/SubjectCopy.h"
#include "api/quiz/QuizService.h"
#include "api/store/Store.h"
#include "tests/api/FaultyStore.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/QuizChecks.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// In minutes, as setSettings takes it; kDeadline below turns it into seconds.
constexpr std::int64_t kDurationMinutes = 10;
// With four questions worth 25 points each, three right answers reach this minimum exactly and two
// (50) miss it.
constexpr std::int64_t kMinimum = 75;  // not the default, so a copy shows it carried the setting
// 10 * 60 = 600 seconds, counted from the moment the attempt is opened.
constexpr auto kDeadline = std::chrono::seconds(kDurationMinutes * 60);
constexpr auto kGrace = 30s;  // kampus-api's default
// One letter per question, in question order, so the fully right submission is "a#b#c#d#".
constexpr const char* kCorrect = "abcd";

// Gives each test its own harness, learning world and four-question quiz on the PDF module. The
// helpers below send requests for the quiz in `quiz_`, while `count` looks past the HTTP layer
// straight into the attempts table.
class QuizHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
        quiz_ = *api_.server().learning().subjects().createQuiz(w_.pdfModule);
        auto& quizzes = api_.server().quizzes();
        std::string problem;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with other
        // settings than these.
        ASSERT_TRUE(quizzes.setSettings(quiz_, {kMinimum, kDurationMinutes}, problem)) << problem;
        for (const char correct : std::string(kCorrect)) {
            // The question text ends in its correct letter ("Soal b" is answered by b), so a test
            // can tell from the text which question it sees. All questions share the same five
            // options.
            api::NewQuestion q{std::string("Soal ") + correct, {"satu", "dua", "tiga", "empat", "lima"}, correct, ""};
            ASSERT_TRUE(quizzes.addQuestion(quiz_, q, problem)) << problem;
        }
    }

    // As the client sends it: the bearer token and the stored user id.
    Answer as(const LearningWorld::Person& p, const char* endpoint, const std::string& jawaban = "") {
        Fields fields{{"id_user", idText(p.id)}, {"id_quis", idText(quiz_)}};
        // Matches at position 0 only: sendjawabantimerquis.php and sendjawabanquis.php get the
        // field, attemptquis.php and getreviewquis.php do not.
        if (std::string_view(endpoint).find("sendjawaban") == 0) fields.emplace_back("jawaban", jawaban);
        auto a = api_.post(std::string("play/api/") + endpoint, fields, {{"Authorization", "Bearer " + p.token}});
        // Done here so that each call through the helpers is checked without the test asking for
        // it.
        expectNoCorrectLetters(a.json);
        return a;
    }
    Answer attempt(const LearningWorld::Person& p) { return as(p, "attemptquis.php"); }
    Answer save(const LearningWorld::Person& p, const std::string& j) { return as(p, "sendjawabantimerquis.php", j); }
    Answer submit(const LearningWorld::Person& p, const std::string& j) { return as(p, "sendjawabanquis.php", j); }
    Answer review(const LearningWorld::Person& p) { return as(p, "getreviewquis.php"); }

    // The condition is pasted into the SQL as it stands, so pass only fixed text and ids. "1 = 1"
    // counts every attempt. COUNT gives a row even for an empty table, which is why the result is
    // used without a check.
    std::int64_t count(const std::string& where) {
        return api_.server().store().runOne("SELECT COUNT(*) FROM quiz_attempts WHERE " + where)->integer(0);
    }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
    // Read by `as` at each call, so a test can aim the helpers at another quiz by assigning it.
    std::int64_t quiz_ = 0;
};

TEST_P(QuizHttpTest, AnAttemptCarriesTheServerTimesSeedAndQuestionsWithoutTheirAnswers) {
    const auto a = attempt(w_.murid);
    ASSERT_EQ(a.result(), "success") << a.body;
    // The clock moves only when a test advances it, so the time read after the call equals the one
    // the server used and both texts can be compared exactly.
    const auto now = api::dateTimeText(api_.clock().unixSeconds());
    EXPECT_EQ(a.text("attempttime"), now);
    EXPECT_EQ(a.text("datetimenow"), now);
    EXPECT_EQ(a.json["duration"], kDurationMinutes);
    EXPECT_GE(a.json["seed"].get<std::int64_t>(), 0);
    EXPECT_EQ(a.text("lastjawaban"), "");
    ASSERT_EQ(a.json["questions"].size(), 4u);
    // Index 1 is the second question added, so this also checks that the questions come in their
    // stored order.
    EXPECT_EQ(a.json["questions"][1]["soal"], "Soal b");
    EXPECT_EQ(a.json["questions"][1]["jawaban5"], "lima");
    // The key has to be present although its value is withheld; that the value is empty was
    // checked in `as`.
    EXPECT_TRUE(a.json["questions"][1].contains("jawabanbenar"));
}

TEST_P(QuizHttpTest, OpeningAgainResumesTheSameSeedStartAndLastSave) {
    const auto first = attempt(w_.murid);
    // Three letters for four questions: the missing last one is filled up with z, the mark for
    // unanswered, so it comes back as "b#z#a#z#" below.
    ASSERT_EQ(save(w_.murid, "b#z#a#").status, 200);
    api_.clock().advance(90s);
    const auto again = attempt(w_.murid);
    EXPECT_EQ(again.json["seed"], first.json["seed"]);
    // The start stays fixed while datetimenow moves on, so the two texts now lie 90 seconds apart.
    EXPECT_EQ(again.text("attempttime"), first.text("attempttime"));
    EXPECT_EQ(again.text("datetimenow"), api::dateTimeText(api_.clock().unixSeconds()));
    EXPECT_EQ(again.text("lastjawaban"), "b#z#a#z#");
    // Resuming must reuse the row; a second one would mean the opening had started over.
    EXPECT_EQ(count("1 = 1"), 1);
}

TEST_P(QuizHttpTest, SavesAndTheFinalSubmissionCountUntilTheDeadlinePlusGrace) {
    struct Case {
        bool final;
        std::chrono::seconds afterDeadline;
        bool accepted;
    };
    // The limit is inclusive. With a deadline of 600 s and a grace of 30 s, sends at 629 s and 630
    // s after opening count and one at 631 s does not, for saves and final submissions alike.
    const Case cases[] = {
        {false, kGrace - 1s, true}, {false, kGrace, true}, {false, kGrace + 1s, false},
        {true, kGrace - 1s, true},  {true, kGrace, true},  {true, kGrace + 1s, false},
    };
    // Each case leaves one more closed attempt for the same student, so this is both the expected
    // length of the review and, less one, the index of the newest entry.
    std::size_t finished = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.final ? "final" : "save") + " at deadline + " +
                     std::to_string(c.afterDeadline.count()) + " s");
        const auto opened = attempt(w_.murid);
        ASSERT_EQ(opened.text("lastjawaban"), "");  // a new attempt each time
        api_.clock().advance(10s);
        ASSERT_EQ(save(w_.murid, "a#").status, 200);
        // The clock has already moved 10 s since the opening, so those are taken off again: 10 +
        // (600 - 10 + 30) = 630 s for the case exactly at the end of the grace.
        api_.clock().advance(kDeadline - 10s + c.afterDeadline);

        const auto sent = c.final ? submit(w_.murid, "a#b#c#d#") : save(w_.murid, "a#b#c#d#");
        EXPECT_EQ(sent.status, c.accepted ? 200 : 409) << sent.body;
        EXPECT_EQ(sent.result(), c.accepted ? "success" : "failed");

        // Touched again once the time is over: a save that was kept is scored, a refused one not.
        api_.clock().advance(1h);
        const auto r = review(w_.murid);
        // The count goes up before it is compared, so the next line can use finished - 1 for the
        // attempt of this case.
        ASSERT_EQ(r.json["info_attempt"].size(), ++finished);
        const auto& last = r.json["info_attempt"][finished - 1];
        // When the late send is refused, the early save "a#" is what remains. It is filled up to
        // "a#z#z#z#", with one right answer out of four, hence "ynnn" and 25 below.
        EXPECT_EQ(last["jawaban"], c.accepted ? "a#b#c#d#" : "a#z#z#z#");
        EXPECT_EQ(last["apakahbenar"], c.accepted ? "yyyy" : "ynnn");
        EXPECT_EQ(last["skor"], c.accepted ? 100 : 25);
        // Follows from the scores: 100 reaches the minimum of 75 and 25 does not. A periodic save
        // that was accepted can therefore pass the quiz without any final submission.
        EXPECT_EQ(last["iscomplete"], c.accepted);
        EXPECT_EQ(last["seed"], opened.json["seed"]);
    }
    // The review in each round closed the attempt whose time was over, so none may be left open
    // after the last one.
    EXPECT_EQ(count("open_flag = 1"), 0);
}

TEST_P(QuizHttpTest, AnAttemptNeverSubmittedIsScoredWithItsLastSaveAsOfItsDeadline) {
    const auto opened = attempt(w_.murid);
    // Taken before the clock moves, because the completion date below is worked out from the start
    // and not from the moment the attempt is closed.
    const std::int64_t start = api_.clock().unixSeconds();
    ASSERT_EQ(save(w_.murid, "a#b#z#z#").status, 200);
    // 600 + 30 + 1 = 631 s after the start, the first second at which the attempt no longer
    // accepts anything.
    api_.clock().advance(kDeadline + kGrace + 1s);

    // Opening again first closes the old attempt, then starts a fresh one.
    const auto fresh = attempt(w_.murid);
    EXPECT_EQ(fresh.text("lastjawaban"), "");
    EXPECT_EQ(fresh.text("attempttime"), api::dateTimeText(api_.clock().unixSeconds()));
    const auto r = review(w_.murid);
    // Two attempts exist by now, but the review lists only the closed one; the fresh one is still
    // open.
    ASSERT_EQ(r.json["info_attempt"].size(), 1u);
    const auto& done = r.json["info_attempt"][0];
    // a and b are right and the two z count as wrong: 2 of 4 gives 50, which is under the minimum
    // of 75, so iscomplete is false.
    EXPECT_EQ(done["skor"], 50);
    EXPECT_EQ(done["iscomplete"], false);
    EXPECT_EQ(done["apakahbenar"], "yynn");
    // The deadline itself, 600 s after the start. Neither the grace nor the later moment of
    // closing goes into the date.
    EXPECT_EQ(done["complete_date"], api::dateTimeText(start + kDeadline.count()));
    EXPECT_EQ(done["seed"], opened.json["seed"]);
}

TEST_P(QuizHttpTest, TheFinalSubmissionIsScoredOnceAndLaterSendsChangeNothing) {
    attempt(w_.murid);
    ASSERT_EQ(save(w_.murid, "a#b#z#z#").status, 200);
    // The final letters replace the last save instead of adding to it. Three of four are right,
    // which gives 75, exactly the minimum, so this also shows that reaching the minimum is enough
    // to pass.
    const auto done = submit(w_.murid, "a#b#c#z#");
    ASSERT_EQ(done.status, 200) << done.body;
    EXPECT_EQ(done.json["score"], 75);
    EXPECT_EQ(done.json["minimum_score"], kMinimum);
    EXPECT_EQ(done.json["is_complete"], true);

    // A periodic save already on its way, and a second submission.
    EXPECT_EQ(save(w_.murid, "z#z#z#z#").status, 409);
    // A send needs an open attempt and does not start one: the review below still holds a single
    // entry, with the letters and score of the first submission.
    EXPECT_EQ(submit(w_.murid, "z#z#z#z#").status, 409);
    const auto r = review(w_.murid);
    ASSERT_EQ(r.json["info_attempt"].size(), 1u);
    EXPECT_EQ(r.json["info_attempt"][0]["jawaban"], "a#b#c#z#");
    EXPECT_EQ(r.json["info_attempt"][0]["skor"], 75);
    // The clock has not moved since the submission, so "now" is the time it arrived. An attempt
    // handed in on time is dated then, not at its deadline.
    EXPECT_EQ(r.json["info_attempt"][0]["complete_date"], api::dateTimeText(api_.clock().unixSeconds()));
}

TEST_P(QuizHttpTest, APassedQuizCompletesItsModule) {
    auto& progress = api_.server().learning().progress();
    // Records the material as opened first, so that from here on only the quiz result decides
    // whether the module is complete.
    progress.recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    // Reads the progress afresh at each call, so the same check can be repeated after every step.
    // The module under test is taken as the first of the subject.
    auto complete = [&] { return progress.modulesFor(w_.subject, w_.murid.id)[0].complete; };
    EXPECT_FALSE(complete()) << "material opened, quiz not taken";
    attempt(w_.murid);
    // Two of four right gives 50, below 75: the attempt is closed and scored, but the module stays
    // incomplete.
    ASSERT_EQ(submit(w_.murid, "a#b#z#z#").json["is_complete"], false);
    EXPECT_FALSE(complete()) << "quiz failed";
    // A failed attempt does not block another one; the pass in this second attempt is what counts.
    attempt(w_.murid);
    ASSERT_EQ(submit(w_.murid, "a#b#c#z#").json["is_complete"], true);
    EXPECT_TRUE(complete());
    EXPECT_FALSE(progress.modulesFor(w_.subject, w_.murid2.id)[0].complete) << "another student's pass";
}

TEST_P(QuizHttpTest, ScoresAndVerdictsComeFromTheStoredLetters) {
    struct Case {
        const char* jawaban;
        std::int32_t score;
        const char* verdict;
        const char* stored;
    };
    // Each right letter is worth 25. For "a#z#c#e#" the first and third match "abcd", giving
    // "ynyn" and 50; e is a valid letter but wrong for question four, so it is stored as sent. An
    // empty submission is accepted and stored as four unanswered questions.
    const Case cases[] = {
        {"a#b#c#d#", 100, "yyyy", "a#b#c#d#"},  // all right
        {"b#c#d#a#", 0, "nnnn", "b#c#d#a#"},    // all wrong
        {"z#z#z#z#", 0, "nnnn", "z#z#z#z#"},    // nothing answered
        {"a#b#c#", 75, "yyyn", "a#b#c#z#"},     // short: the rest unanswered
        {"", 0, "nnnn", "z#z#z#z#"},
        {"a#z#c#e#", 50, "ynyn", "a#z#c#e#"},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jawaban);
        attempt(w_.murid);
        const auto done = submit(w_.murid, c.jawaban);
        ASSERT_EQ(done.status, 200) << done.body;
        EXPECT_EQ(done.json["score"], c.score);
        // Worked out from the score instead of listed per case: 100 and 75 pass, 50 and 0 do not.
        EXPECT_EQ(done.json["is_complete"], c.score >= kMinimum);
        const auto r = review(w_.murid);
        // Earlier cases stay in the review, so it grows by one each round and the newest entry is
        // the last.
        ASSERT_EQ(r.json["info_attempt"].size(), ++n);
        EXPECT_EQ(r.json["info_attempt"][n - 1]["apakahbenar"], c.verdict);
        EXPECT_EQ(r.json["info_attempt"][n - 1]["jawaban"], c.stored);
    }
}

TEST_P(QuizHttpTest, MalformedAnswersAreRefusedAndTheAttemptStaysAsItWas) {
    attempt(w_.murid);
    // Stores something first, so that an attempt left alone can be told from one that was emptied.
    ASSERT_EQ(save(w_.murid, "c#").status, 200);
    // In turn: five letters for four questions, a capital, a letter past e, missing separators
    // (three forms), a doubled separator, a leading space, a trailing newline and a digit. Note
    // that "a#b" fails although its first part is valid, since each letter needs its own #.
    for (const char* bad : {"a#b#c#d#a#", "A#", "f#", "ab", "a", "a##", "a#b", " a#", "a#\n", "1#"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(save(w_.murid, bad).status, 400);
        // A refused submission must not close the attempt either; the open count after the loop
        // checks that.
        EXPECT_EQ(submit(w_.murid, bad).status, 400);
    }
    // Opening again resumes the open attempt and so shows what is stored: still the first save,
    // filled up to four letters.
    EXPECT_EQ(attempt(w_.murid).text("lastjawaban"), "c#z#z#z#");
    EXPECT_EQ(count("open_flag = 1"), 1);
}

TEST_P(QuizHttpTest, EachCallerGetsWhatTheirRoleAllows) {
    struct Call {
        const char* endpoint;
        const char* student;   // "status result" for the class's student
        const char* lecturer;  // for its lecturer (a preview)
        const char* refused;   // for everyone else
    };
    // The order matters for the student: opening comes first, then the save, the submission and
    // the review, each relying on the one before. Refusals differ in form: opening and review
    // answer 200 with a failed result, the two sends answer 403.
    const Call calls[] = {
        {"attemptquis.php", "200 success", "200 success", "200 failed"},
        {"sendjawabantimerquis.php", "200 success", "200 success", "403 failed"},
        {"sendjawabanquis.php", "200 success", "200 success", "403 failed"},
        {"getreviewquis.php", "200 success", "200 success", "200 failed"},
    };
    // The callers to be refused come before the lecturer and the student, so at the first endpoint
    // they are tried while no attempt is stored yet.
    const Caller callers[] = {Caller::OtherClassStudent, Caller::OtherLecturer, Caller::Guest,
                              Caller::NoToken,           Caller::Lecturer,      Caller::Student};
    for (const auto& call : calls) {
        for (const Caller caller : callers) {
            SCOPED_TRACE(std::string(call.endpoint) + " by caller " + std::to_string(int(caller)));
            Fields fields{{"id_quis", idText(quiz_)}, {"jawaban", "a#b#"}};
            httplib::Headers headers;
            // Here the guest is a logged-in student of no class.
            const LearningWorld::Person* p = caller == Caller::Guest ? &w_.outsider : personOf(w_, caller);
            if (p) headers.emplace("Authorization", "Bearer " + p->token);
            // The guest names the student; without a token the student is named too.
            fields.emplace_back("id_user", idText(caller == Caller::Guest || !p ? w_.murid.id : p->id));
            // Posts directly instead of through `as`, because here the token and id_user may name
            // different people.
            auto a = api_.post(std::string("play/api/") + call.endpoint, fields, headers);
            expectNoCorrectLetters(a.json);
            // A guest or a caller without a token names the student in id_user and gets "200
            // failed" at all four endpoints, even at the sends, where other refused callers get
            // 403.
            const char* expected = caller == Caller::Student    ? call.student
                                   : caller == Caller::Lecturer ? call.lecturer
                                   : (caller == Caller::Guest || caller == Caller::NoToken) ? "200 failed"
                                                                                            : call.refused;
            EXPECT_EQ(std::to_string(a.status) + " " + a.result(), expected) << a.body;
        }
    }
    // Only the student's attempt was stored: the lecturer's preview left nothing.
    EXPECT_EQ(count("1 = 1"), 1);
    EXPECT_EQ(count("student_id = " + idText(w_.murid.id)), 1);
    // The lecturer's letters are scored (two of four, 50) without an attempt behind them, so the
    // review that follows is empty.
    const auto preview = submit(w_.dosen, "a#b#z#z#");
    EXPECT_EQ(preview.json["score"], 50);
    EXPECT_EQ(review(w_.dosen).json["info_attempt"].size(), 0u);
}

TEST_P(QuizHttpTest, ConcurrentOpeningsShareOneOpenAttempt) {
    constexpr int kCallers = 8;
    // Sized before the threads start. Each thread writes only its own element, so no lock is
    // needed and the vector must not grow meanwhile.
    std::vector<Answer> answers(kCallers);
    std::vector<std::thread> threads;
    // Holds all threads back until every one has been started, so that the requests overlap as
    // much as possible.
    std::atomic<bool> go{false};
    const std::string body = encodeForm({{"id_quis", idText(quiz_)}, {"id_user", idText(w_.murid.id)}});
    for (int i = 0; i < kCallers; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", api_.port());
            client.set_read_timeout(30);
            while (!go.load()) std::this_thread::yield();
            auto r = client.Post("/play/api/attemptquis.php", {{"Authorization", "Bearer " + w_.murid.token}}, body,
                                 "application/x-www-form-urlencoded");
            // A request that got no response becomes status 0 with an empty body. The thread only
            // stores it; the checks run in the main thread after the join.
            answers[std::size_t(i)] = r ? answerOf(r->status, r->body) : answerOf(0, "");
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    for (const auto& a : answers) {
        EXPECT_EQ(a.result(), "success") << a.body;
        // Equal seeds show that the callers were all given the same attempt, not just that each
        // call succeeded.
        EXPECT_EQ(a.json["seed"], answers[0].json["seed"]);
    }
    EXPECT_EQ(count("1 = 1"), 1);

    // The schema itself holds to one open attempt per student and quiz.
    EXPECT_THROW(api_.server().store().run(
                     "INSERT INTO quiz_attempts (quiz_id, student_id, seed, started_at, deadline_at) VALUES (?, ?, 1, 0, 0)",
                     {quiz_, w_.murid.id}),
                 api::StoreError);
}

TEST_P(QuizHttpTest, AnAcknowledgedSaveOutlivesARestartAndTimeOverIsScoredAtStartUp) {
    const auto opened = attempt(w_.murid);
    ASSERT_EQ(save(w_.murid, "d#c#b#a#").status, 200);
    api_.restart();
    // Uses the token from before the restart, so the login has to survive as well as the save.
    const auto resumed = attempt(w_.murid);
    EXPECT_EQ(resumed.text("lastjawaban"), "d#c#b#a#");
    EXPECT_EQ(resumed.json["seed"], opened.json["seed"]);
    // Replaces the earlier save. a, b and c are right and the last a is wrong, which gives the 75
    // expected at the end.
    ASSERT_EQ(save(w_.murid, "a#b#c#a#").status, 200);

    // Down over the deadline: the attempt is closed as kampus-api starts, before anyone asks.
    api_.clock().advance(kDeadline + kGrace + 1s);
    api_.restart();
    // Looked up in the store on purpose: opening or reviewing over HTTP would close an overdue
    // attempt by itself and hide whether the start had done it.
    EXPECT_EQ(count("open_flag = 1"), 0);
    // No condition is needed, since the whole test makes only one attempt.
    EXPECT_EQ(api_.server().store().runOne("SELECT score, final_answers FROM quiz_attempts")->text(1), "a#b#c#a#");
    EXPECT_EQ(api_.server().store().runOne("SELECT score FROM quiz_attempts")->integer(0), 75);
}

TEST_P(QuizHttpTest, ACopiedSubjectCarriesItsQuizQuestionsAndSettingsButNoAttempts) {
    // Gives the source quiz an attempt, so that the check for none on the copy means something.
    attempt(w_.murid);
    std::string problem;
    const auto target = api_.server().learning().classes().createClass("Kelas C", w_.dosen.id, problem);
    ASSERT_TRUE(target) << problem;
    ASSERT_TRUE(api::copySubject(api_.server().store(), api_.clock(), w_.subject, *target, w_.dosen.id, problem))
        << problem;
    auto& store = api_.server().store();
    // Finds the copied quiz by way of its module and subject. The class was created just above, so
    // what it holds came from the copy.
    const auto copy = store.runOne(
        "SELECT q.id, q.minimum_score, q.duration_minutes FROM quizzes q JOIN modules m ON m.id = q.module_id"
        " JOIN subjects s ON s.id = m.subject_id WHERE s.class_id = ?",
        {*target});
    ASSERT_TRUE(copy);
    // The copy must be a row of its own; otherwise changes to one quiz would show in the other.
    EXPECT_NE(copy->integer(0), quiz_);
    EXPECT_EQ(copy->integer(1), kMinimum);
    EXPECT_EQ(copy->integer(2), kDurationMinutes);
    std::string letters, texts;
    for (const auto& row : store.run("SELECT correct, soal FROM quiz_questions WHERE quiz_id = ? ORDER BY position",
                                     {copy->integer(0)})) {
        letters += row.text(0);
        texts += row.text(1) + ";";
    }
    // Read in position order, so this checks the order of the questions as well as their letters.
    EXPECT_EQ(letters, kCorrect);
    EXPECT_EQ(texts, "Soal a;Soal b;Soal c;Soal d;");
    EXPECT_EQ(count("quiz_id = " + idText(copy->integer(0))), 0);
}

TEST_P(QuizHttpTest, ASubmissionThatFailsPartWayLeavesTheAttemptAsItWas) {
    attempt(w_.murid);
    ASSERT_EQ(save(w_.murid, "a#").status, 200);
    // The service is called directly in this test, without HTTP, so the user has to be looked up
    // from the token first.
    const auto murid = *api_.server().accounts().userForToken(w_.murid.token);
    bool completed = false;
    // Makes the first statement fail, then the second, and so on, until a run ends before reaching
    // the failing one. If a submission took 6 statements, rounds 1 to 6 would fail and round 7
    // complete. The bound of 50 ends the loop if that never happens.
    for (int failAt = 1; !completed && failAt < 50; ++failAt) {
        SCOPED_TRACE("statement " + std::to_string(failAt) + " fails");
        // A new wrapper each round starts counting afresh, while the real store beneath it carries
        // the same attempt from round to round.
        FaultyStore faulty(api_.server().store(), failAt);
        api::QuizService quizzes(faulty, api_.clock(), kGrace);
        try {
            const auto sent = quizzes.send(murid, idText(quiz_), "a#b#c#d#", api::QuizService::Send::Final);
            // Fewer calls than failAt means the failure was never reached, so the submission
            // really went through.
            completed = faulty.calls() < failAt;
            EXPECT_TRUE(completed) << "an injected failure was answered as " << sent.answer.result;
        } catch (const api::StoreError&) {
        }
        if (!completed) {
            // Whatever had been written before the failing statement must be undone: the attempt
            // is open, unscored and still holds the first save.
            EXPECT_EQ(count("open_flag = 1 AND last_answers = 'a#z#z#z#' AND score IS NULL"), 1);
        }
    }
    // Fails if the loop ran out at its bound, in which case the last check would have nothing to
    // look at.
    ASSERT_TRUE(completed);
    // A closed attempt carries NULL in open_flag, not 0, so test for it with IS NULL.
    EXPECT_EQ(count("open_flag IS NULL AND final_answers = 'a#b#c#d#' AND score = 100"), 1);
}

TEST_P(QuizHttpTest, AQuizOfAnUnpublishedSubjectIsOnlyItsLecturersToPreview) {
    const auto hidden = *api_.server().learning().subjects().createQuiz(w_.hiddenModule);
    std::string problem;
    ASSERT_TRUE(api_.server().quizzes().addQuestion(hidden, {"Soal", {"1", "2", "3", "4", "5"}, 'e', ""}, problem));
    // From here on the helpers send the hidden quiz's id.
    quiz_ = hidden;
    EXPECT_EQ(attempt(w_.murid).result(), "failed");
    EXPECT_EQ(save(w_.murid, "e#").status, 403);
    EXPECT_EQ(review(w_.murid).result(), "failed");
    // The lecturer sees the quiz before it is published, but only as a preview, so the count below
    // stays at zero.
    EXPECT_EQ(attempt(w_.dosen).result(), "success");
    EXPECT_EQ(count("1 = 1"), 0);
}

TEST_P(QuizHttpTest, BrokenIdsAndQuizzesWithoutQuestionsAreRefused) {
    // A real quiz that never gets a question, used as the last id in the list below.
    const auto empty = *api_.server().learning().subjects().createQuiz(w_.videoModule);
    // Not a number, negative, beyond 32 bits, empty, the largest 32-bit number (which no quiz here
    // has), and the quiz without questions.
    for (const std::string& id : {std::string("x"), std::string("-1"), std::string("99999999999"), std::string(""),
                                 std::string("2147483647"), idText(empty)}) {
        SCOPED_TRACE(id);
        const auto a = api_.post("play/api/attemptquis.php", {{"id_quis", id}, {"id_user", idText(w_.murid.id)}},
                                 {{"Authorization", "Bearer " + w_.murid.token}});
        EXPECT_EQ(a.result(), "failed");
    }
    EXPECT_EQ(count("1 = 1"), 0);
}

// Runs each TEST_P above once per value; GetParam hands the value to the harness.
INSTANTIATE_TEST_SUITE_P(Backends, QuizHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

}  // namespace
}  // namespace kampus::test
