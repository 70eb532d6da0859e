// The learning services over the store, on SQLite and on PostgreSQL: membership rules, what each
// user sees, and the progress arithmetic the class screen and the progress page show.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "api/learning/LearningService.h"
#include "api/store/Store.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

using api::Visibility;
using Added = api::ClassService::AddMember;

// GoogleTest makes a new fixture object for each test and backend, so every run has its own
// harness and its own set of ids.
class LearningStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The check for a usable database comes before the world is built, because building it
        // already writes through the store.
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }
    api::LearningService& learning() { return api_.server().learning(); }
    api::Store& store() { return api_.server().store(); }
    // Looks the subject up again on each call and passes it with the student's id to the progress
    // service. The subject must exist, since the lookup's result is dereferenced directly.
    api::SubjectProgress progressOf(const LearningWorld::Person& p) {
        return learning().progress().subjectProgress(*learning().subjects().find(w_.subject), p.id);
    }

    // The test parameter picks the backend here, before SetUp runs; the world can only be filled
    // afterwards, through the running API.
    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

TEST_P(LearningStoreTest, MembershipKeepsOneRowPerStudentAndRefusesLecturersAndStrangers) {
    auto& classes = learning().classes();
    // Each of these calls breaks one rule and gets its own answer, so a caller can tell a repeated
    // enrolment from a wrong role, an unknown user or an unknown class.
    EXPECT_EQ(classes.addMember(w_.kelas, w_.murid.id), Added::AlreadyMember);
    EXPECT_EQ(classes.addMember(w_.kelas, w_.otherDosen.id), Added::NotAStudent);
    EXPECT_EQ(classes.addMember(w_.kelas, 999999), Added::NoSuchUser);
    EXPECT_EQ(classes.addMember(999999, w_.murid.id), Added::NoSuchClass);
    // The three are murid, murid2 and the student whose login has expired; the refused calls above
    // added no row.
    EXPECT_EQ(classes.memberCount(w_.kelas), 3);
    EXPECT_TRUE(classes.isMember(w_.kelas, w_.murid.id));
    EXPECT_FALSE(classes.isMember(w_.kelas, w_.otherMurid.id));
    EXPECT_TRUE(classes.isLecturerOf(w_.kelas, w_.dosen.id));
    EXPECT_FALSE(classes.isLecturerOf(w_.kelas, w_.otherDosen.id));

    // The schema itself refuses rows that name nothing and second rows for one member.
    EXPECT_THROW(store().run("INSERT INTO class_members (class_id, student_id, joined_at) VALUES (?, ?, 0)",
                             {std::int64_t(999999), w_.murid.id}),
                 api::StoreError);
    // Both ids exist this time, so it is the repeated pair that the table refuses. This holds even
    // for code that writes rows without going through addMember.
    EXPECT_THROW(store().run("INSERT INTO class_members (class_id, student_id, joined_at) VALUES (?, ?, 0)",
                             {w_.kelas, w_.murid.id}),
                 api::StoreError);
    std::string problem;
    EXPECT_FALSE(classes.createClass("Kelas C", w_.murid.id, problem)) << "a student teaches no class";
    // The lecturer is valid here, so the refusal comes from the name, which holds nothing but
    // spaces.
    EXPECT_FALSE(classes.createClass("   ", w_.dosen.id, problem));
}

TEST_P(LearningStoreTest, EachUserSeesTheClassesTheyTeachOrLearnIn) {
    // Only a user id is passed, not a role, so classesOf itself has to cover both teaching a class
    // and being enrolled in one.
    auto names = [&](const LearningWorld::Person& p) {
        std::vector<std::string> out;
        for (const auto& c : learning().classes().classesOf(p.id)) out.push_back(c.name);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(w_.dosen), V{"Kelas A"});
    EXPECT_EQ(names(w_.otherDosen), V{"Kelas B"});
    EXPECT_EQ(names(w_.murid), V{"Kelas A"});
    EXPECT_EQ(names(w_.otherMurid), V{"Kelas B"});
    // A student in no class gets an empty list, not an error.
    EXPECT_EQ(names(w_.outsider), V{});
    // The class record carries the lecturer's full name beside the id, so a screen can show it
    // without a second lookup.
    EXPECT_EQ(learning().classes().find(w_.kelas)->lecturerName, w_.dosen.fullName);
}

TEST_P(LearningStoreTest, SubjectsAndModulesKeepTheirOrderAndStudentsSeeOnlyPublished) {
    auto& subjects = learning().subjects();
    ASSERT_EQ(subjects.subjectsOf(w_.kelas, Visibility::All).size(), 2u);
    // The unpublished subject was created second and is listed second. Other tests here rely on
    // that order when they index a student's subjects by position.
    EXPECT_EQ(subjects.subjectsOf(w_.kelas, Visibility::All)[1].id, w_.hiddenSubject);
    const auto shown = subjects.subjectsOf(w_.kelas, Visibility::PublishedOnly);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, w_.subject);
    EXPECT_EQ(shown[0].jadwal, "Senin 08.00");
    const auto modules = subjects.modulesOf(w_.subject);
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].id, w_.pdfModule);
    EXPECT_EQ(modules[1].id, w_.videoModule);
    EXPECT_EQ(modules[2].id, w_.plainModule);
    // addModule sets no quiz, so the field stays empty until something else fills it in.
    EXPECT_FALSE(modules[0].quizId);
    std::string problem;
    // The -1 is the minimum number of modules. Zero is allowed and has a meaning of its own, but a
    // negative minimum is refused.
    EXPECT_FALSE(subjects.addSubject({w_.kelas, w_.dosen.id, "X", "", -1, "", false}, problem));
    // 999999 names no subject, so the module would have nothing to belong to.
    EXPECT_FALSE(subjects.addModule({999999, "X", "", "", ""}, problem));
}

TEST_P(LearningStoreTest, ProgressCountsOnlyTheStudentsOwnOpenedMaterialAgainstTheEffectiveMinimum) {
    auto& progress = learning().progress();
    // Nothing opened: only the plain module (nothing to do) counts; the stored 0 counts as 3.
    auto p = progressOf(w_.murid);
    EXPECT_EQ(p.minimumModules, 3);
    EXPECT_EQ(p.completeModules, 1);
    EXPECT_EQ(p.percent, 33);

    // With these two openings and the plain module, murid2 has all three modules complete. If
    // attempts were not filtered by student, murid's count would rise from 1 to 3.
    progress.recordAttempt(w_.murid2.id, w_.subject, w_.pdfModule);
    progress.recordAttempt(w_.murid2.id, w_.subject, w_.videoModule);
    EXPECT_EQ(progressOf(w_.murid).completeModules, 1) << "another student's attempts do not count";

    progress.recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    progress.recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    // The PDF and the plain module make 2 of 3, and 66 is the truncated percentage.
    p = progressOf(w_.murid);
    EXPECT_EQ(p.completeModules, 2) << "a repeated opening counts once";
    EXPECT_EQ(p.percent, 66);
    EXPECT_FALSE(p.complete());
    // Column 1 is MAX(attempts). Opening the PDF twice raises the counter to 2, while the module
    // still counts once towards progress.
    EXPECT_EQ(store().runOne("SELECT COUNT(*), MAX(attempts) FROM material_attempts WHERE student_id = ?",
                             {w_.murid.id})
                  ->integer(1),
              2);

    // Moving the clock gives the video a later time than the PDF, so the lastAttemptAt check below
    // would notice if the time of the wrong module were returned.
    api_.clock().advance(std::chrono::minutes(5));
    progress.recordAttempt(w_.murid.id, w_.subject, w_.videoModule);
    p = progressOf(w_.murid);
    EXPECT_EQ(p.percent, 100);
    EXPECT_TRUE(p.complete());
    const auto modules = progress.modulesFor(w_.subject, w_.murid.id);
    ASSERT_EQ(modules.size(), 3u);
    for (const auto& m : modules) EXPECT_TRUE(m.complete) << m.module.name;
    EXPECT_EQ(modules[1].lastAttemptAt, api_.clock().unixSeconds());
    // The plain module is complete without ever having been opened, so complete does not imply
    // that there is an attempt time.
    EXPECT_FALSE(modules[2].lastAttemptAt);
}

TEST_P(LearningStoreTest, AModuleWithAQuizWaitsForThePassedQuiz) {
    // The quiz id is written straight into the table and no passed result is recorded for it,
    // which leaves the module waiting on its quiz.
    store().run("UPDATE modules SET quiz_id = 7 WHERE id = ?", {w_.pdfModule});
    learning().progress().recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    const auto modules = learning().progress().modulesFor(w_.subject, w_.murid.id);
    EXPECT_FALSE(modules[0].complete) << "material opened, quiz not passed";
    EXPECT_EQ(modules[0].module.quizId, 7);
    EXPECT_TRUE(modules[2].complete) << "a plain module has nothing to wait for";
    // This module has a quiz but no file or video. The last flag alone decides: true, false is
    // incomplete and false, true is complete.
    api::Module quizOnly;
    quizOnly.quizId = 3;
    EXPECT_FALSE(api::moduleComplete(quizOnly, true, false));
    EXPECT_TRUE(api::moduleComplete(quizOnly, false, true));
}

TEST_P(LearningStoreTest, ClassProgressHasEveryStudentAndSubject) {
    auto& progress = learning().progress();
    progress.recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    progress.recordAttempt(w_.otherMurid.id, w_.otherSubject, w_.otherModule);  // another class: not counted
    const auto table = progress.classProgress(w_.kelas, Visibility::All);
    // One row for each member of the class, including murid2 and the expired account, who have
    // opened nothing.
    ASSERT_EQ(table.size(), 3u);
    // Finds a row by user id, so the test does not depend on the order of the students. The
    // reference points into table, which must outlive it.
    auto rowOf = [&](const LearningWorld::Person& p) -> const api::StudentProgress& {
        for (const auto& row : table) {
            if (row.student.userId == p.id) return row;
        }
        ADD_FAILURE() << p.fullName << " is missing";
        // A value has to be returned even after the failure is recorded; the size check above
        // guarantees that there is a first row.
        return table.front();
    };
    const auto& mine = rowOf(w_.murid);
    EXPECT_EQ(mine.student.fullName, w_.murid.fullName);
    ASSERT_EQ(mine.subjects.size(), 2u);
    // The opened PDF plus the plain module give 2 of an effective minimum of 3, hence 66.
    EXPECT_EQ(mine.subjects[0].completeModules, 2);
    EXPECT_EQ(mine.subjects[0].percent, 66);
    // The second entry is the unpublished subject with its stored minimum of 2. Its one module has
    // a PDF that murid has not opened, so nothing counts.
    EXPECT_EQ(mine.subjects[1].minimumModules, 2);
    EXPECT_EQ(mine.subjects[1].completeModules, 0);
    EXPECT_EQ(rowOf(w_.murid2).subjects[0].completeModules, 1);
    // Leaving out unpublished subjects shortens each student's list, so positions in it depend on
    // the visibility asked for.
    EXPECT_EQ(progress.classProgress(w_.kelas, Visibility::PublishedOnly)[0].subjects.size(), 1u);
    // The same figures as the per-student query.
    EXPECT_EQ(mine.subjects[0].percent, progressOf(w_.murid).percent);
}

TEST_P(LearningStoreTest, CompletionIsFoundByFullNameAndSubjectNameWithItsDate) {
    auto& progress = learning().progress();
    // Only the plain module is complete so far, 1 of 3, and an unfinished subject gives an empty
    // result.
    EXPECT_FALSE(progress.completion(w_.murid.fullName, "Basis Data"));
    progress.recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    api_.clock().advance(std::chrono::hours(3));
    // This is the moment of the opening that brings the count to 3 of 3. The PDF was opened three
    // hours earlier and the video is opened again three hours later, so either wrong choice of
    // time would show.
    const std::int64_t finished = api_.clock().unixSeconds();
    progress.recordAttempt(w_.murid.id, w_.subject, w_.videoModule);
    api_.clock().advance(std::chrono::hours(3));
    progress.recordAttempt(w_.murid.id, w_.subject, w_.videoModule);  // later re-reading keeps the date

    const auto done = progress.completion(w_.murid.fullName, "Basis Data");
    // The fatal check stops the test here, before the lines below dereference an empty result.
    ASSERT_TRUE(done);
    EXPECT_EQ(done->userId, w_.murid.id);
    EXPECT_EQ(done->className, "Kelas A");
    EXPECT_EQ(done->lecturerName, w_.dosen.fullName);
    // The second class also has a subject called Basis Data, so the name alone does not settle it:
    // the match has to be the subject in the student's own class.
    EXPECT_EQ(done->subjectId, w_.subject);
    EXPECT_EQ(done->completedAt, finished);
    EXPECT_FALSE(progress.completion(w_.murid2.fullName, "Basis Data")) << "not finished";
    EXPECT_FALSE(progress.completion(w_.murid.fullName, "Jaringan")) << "unpublished";
    EXPECT_FALSE(progress.completion("Nama lain", "Basis Data"));
}

TEST_P(LearningStoreTest, AttemptsAndEnrolmentsArrivingAtOnceKeepOneRowEach) {
    constexpr int kThreads = 8, kEach = 20;
    // Holds the threads back until all have been created, so that their first calls overlap as
    // much as possible.
    std::atomic<bool> go{false};
    std::atomic<int> added{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // The outsider is in no class when the first opening arrives. It is counted all
                // the same, as recordAttempt itself does not ask for membership.
                learning().progress().recordAttempt(w_.outsider.id, w_.subject, w_.pdfModule);
                // All 160 calls try to enrol the same student. One may answer Added, and the
                // counter is atomic because the threads share it.
                if (learning().classes().addMember(w_.kelas, w_.outsider.id) == Added::Added) ++added;
            }
        });
    }
    go = true;
    // Every thread must have finished before the totals are read, or the sums would still be
    // moving.
    for (auto& t : threads) t.join();
    const auto row = store().runOne("SELECT COUNT(*), SUM(attempts) FROM material_attempts WHERE student_id = ?",
                                    {w_.outsider.id});
    EXPECT_EQ(row->integer(0), 1);
    // 8 threads with 20 openings each make 160. Two threads reading the same old counter and both
    // writing it back plus one would leave a smaller sum.
    EXPECT_EQ(row->integer(1), kThreads * kEach) << "every opening counted, none lost";
    EXPECT_EQ(added.load(), 1) << "exactly one enrolment reported as new";
    // The three members from the world plus the outsider.
    EXPECT_EQ(learning().classes().memberCount(w_.kelas), 4);
}

// Runs each test above once per backend, so both databases are held to the same rules.
INSTANTIATE_TEST_SUITE_P(Backends, LearningStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
