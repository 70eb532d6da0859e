// The class member endpoints over HTTP, on SQLite and on PostgreSQL: the member list, enrolment by
// user name in a batch and one at a time (students only), and removal, which resets the student's
// progress in that class and nowhere else. Who may call them at all is in AuthoringHttpTest.
#include <gtest/gtest.h>

#include <chrono>

#include "api/learning/LearningService.h"
#include "api/store/Store.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

class MemberHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Comes before the world is built, because buildLearningWorld already needs the database.
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }
    // Calls an endpoint as the given person, with their token in the header. The endpoint is named
    // without its play/api/ prefix.
    Answer as(const LearningWorld::Person& p, const std::string& endpoint, const Fields& fields) {
        return api_.post("play/api/" + endpoint, fields, {{"Authorization", "Bearer " + p.token}});
    }
    // Each enrolment a second after the last, so the joining order is the order of the calls.
    Answer batch(const std::string& list) {
        api_.clock().advance(std::chrono::seconds(1));
        return as(w_.dosen, "batchaddmuridkelas.php", {{"id_kelas", idText(w_.kelas)}, {"usernameList", list}});
    }
    Answer add(const std::string& username) {
        api_.clock().advance(std::chrono::seconds(1));
        return as(w_.dosen, "addmuridkelas.php", {{"id_kelas", idText(w_.kelas)}, {"username", username}});
    }
    Answer remove(std::int64_t student) {
        return as(w_.dosen, "removemuridkelas.php", {{"id_kelas", idText(w_.kelas)}, {"murid_id", idText(student)}});
    }
    // The user names of the class's members as the member panel lists them.
    std::string members() {
        const auto a = as(w_.dosen, "getlistmuridkelas.php", {{"id_kelas", idText(w_.kelas)}});
        std::string out;
        // Keeps the order of the answer, so comparing the joined text checks the joining order as
        // well as the names.
        for (const auto& m : a.json["users"]) out += (out.empty() ? "" : ",") + m["username"].get<std::string>();
        return out;
    }
    // Counts in the database itself, since the endpoints refuse a student who is no longer in the
    // class. An attempt is tied to its class only through its subject, hence the join. COUNT gives
    // a row even when nothing matches, so the result can be dereferenced.
    std::int64_t attempts(std::int64_t student, std::int64_t classId) {
        return api_.server()
            .store()
            .runOne("SELECT COUNT(*) FROM material_attempts a JOIN subjects s ON s.id = a.subject_id"
                    " WHERE a.student_id = ? AND s.class_id = ?",
                    {student, classId})
            ->integer(0);
    }
    std::string attempt(const LearningWorld::Person& p, std::int64_t subject, std::int64_t module) {
        return as(p, "attemptmateripdf.php", {{"materikelas_id", idText(subject)}, {"modulkelas_id", idText(module)}})
            .result();
    }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

TEST_P(MemberHttpTest, TheMemberListNamesEachStudentWithTheirId) {
    const auto a = as(w_.dosen, "getlistmuridkelas.php", {{"id_kelas", idText(w_.kelas)}});
    // Stops the test here if the size is wrong, because the lines below index into the list.
    ASSERT_EQ(a.json["users"].size(), 3u);
    EXPECT_EQ(a.json["users"][0]["user_id"], idText(w_.expired.id)) << "in joining order";
    EXPECT_EQ(a.json["users"][0]["username"], "lewat");
    EXPECT_EQ(members(), "lewat,murid,murid2");
}

TEST_P(MemberHttpTest, ABatchEnrolsExistingStudentsAndNamesTheRest) {
    // The list is split at '#'. The blank and empty entries count nowhere, TAMU is the same
    // student as tamu and so already a member by then, and the lecturer and the unknown name are
    // both reported as not found.
    const auto a = batch("murid#tamu#TAMU# #dosenlain##muridlain#hantu#");
    EXPECT_EQ(a.result(), "success") << a.body;
    // The default of -1 makes a missing field fail, which matters most for the empty list below,
    // where 0 is the right answer.
    EXPECT_EQ(a.json.value("added", -1), 2) << "tamu and muridlain";
    EXPECT_EQ(a.json.value("already_member", -1), 2) << "murid, and tamu named twice";
    EXPECT_EQ(a.json["not_found"], (nlohmann::ordered_json{"dosenlain", "hantu"})) << "a lecturer is no student";
    // Both newcomers joined at the same clock time, and muridlain is listed before tamu although
    // the batch named tamu first.
    EXPECT_EQ(members(), "lewat,murid,murid2,muridlain,tamu");

    const auto empty = batch("");
    EXPECT_EQ(empty.result(), "success");
    EXPECT_EQ(empty.json.value("added", -1), 0);

    // A list beyond the cap is refused whole, even the names it could enrol.
    std::string huge = "muridlain#";
    // With muridlain in front this makes 1001 names.
    for (int i = 0; i < 1000; ++i) huge += "nama" + std::to_string(i) + "#";
    // Takes muridlain out first, so that the refused batch has a student it could enrol and a
    // partial enrolment would show in the member list.
    EXPECT_EQ(remove(w_.otherMurid.id).result(), "success");
    EXPECT_EQ(batch(huge).result(), "failed");
    EXPECT_EQ(members(), "lewat,murid,murid2,tamu");
}

TEST_P(MemberHttpTest, OneStudentIsAddedByUserName) {
    struct Case {
        const char* username;
        const char* result;
        const char* message;
    };
    // The rows run in order on one class, so the second tamu meets the first. Outer spaces are
    // dropped and letter case is ignored for the lookup, but the message repeats the name as
    // typed. A lecturer gets the same answer as an unknown name.
    const Case cases[] = {
        {"tamu", "success", "Murid tamu telah ditambahkan ke kelas!"},
        {"tamu", "failed", "Murid tamu sudah terdaftar di kelas ini"},
        {" MuridLain ", "success", "Murid MuridLain telah ditambahkan ke kelas!"},
        {"dosenlain", "failed", "Tidak ada murid dengan username \"dosenlain\""},
        {"hantu", "failed", "Tidak ada murid dengan username \"hantu\""},
        {"", "failed", "Tidak ada murid dengan username \"\""},
    };
    for (const auto& c : cases) {
        const auto a = add(c.username);
        EXPECT_EQ(a.result(), c.result) << c.username;
        EXPECT_EQ(a.message(), c.message) << c.username;
    }
    // Here tamu comes before muridlain, the reverse of the batch test, because add() moves the
    // clock between the two.
    EXPECT_EQ(members(), "lewat,murid,murid2,tamu,muridlain");
}

TEST_P(MemberHttpTest, RemovingAStudentResetsTheirProgressInThatClassOnly) {
    auto& classes = api_.server().learning().classes();
    // Goes through the service because the helpers above enrol only into w_.kelas.
    ASSERT_EQ(classes.addMember(w_.otherKelas, w_.murid.id), api::ClassService::AddMember::Added);
    // One attempt to be reset and two that must stay: the same student in another class, and
    // another student in this class. These are asserted because a count of 0 later would prove
    // nothing if the attempt had never been stored.
    ASSERT_EQ(attempt(w_.murid, w_.subject, w_.pdfModule), "success");
    ASSERT_EQ(attempt(w_.murid, w_.otherSubject, w_.otherModule), "success");
    ASSERT_EQ(attempt(w_.murid2, w_.subject, w_.pdfModule), "success");

    EXPECT_EQ(remove(w_.murid.id).result(), "success");
    EXPECT_EQ(members(), "lewat,murid2");
    EXPECT_EQ(attempts(w_.murid.id, w_.kelas), 0);
    EXPECT_EQ(attempts(w_.murid.id, w_.otherKelas), 1) << "another class's progress stays";
    EXPECT_EQ(attempts(w_.murid2.id, w_.kelas), 1) << "another student's progress stays";
    // The student's token is unchanged, so it is the lost membership that closes the class to
    // them.
    EXPECT_EQ(as(w_.murid, "getmaterikelas.php", {{"id_kelas", idText(w_.kelas)}}).result(), "failed");

    // Back in the class, the student starts over.
    EXPECT_EQ(add("murid").result(), "success");
    const auto modules = as(w_.murid, "getlistmodulandinfo.php", {{"materikelas_id", idText(w_.subject)}});
    ASSERT_EQ(modules.json["modules"].size(), 3u);
    EXPECT_EQ(modules.json["modules"][0]["is_complete"], false);

    EXPECT_EQ(remove(w_.otherMurid.id).result(), "failed") << "not a member of this class";
    // The largest signed 32-bit number: a well-formed id that belongs to no member.
    EXPECT_EQ(remove(2147483647).result(), "failed");
    // Posted directly because remove() takes a number and cannot send text.
    EXPECT_EQ(as(w_.dosen, "removemuridkelas.php", {{"id_kelas", idText(w_.kelas)}, {"murid_id", "x"}}).result(),
              "failed");
    // The refused removals changed nothing, and murid now stands last because joining again counts
    // from the new date.
    EXPECT_EQ(members(), "lewat,murid2,murid");
}

INSTANTIATE_TEST_SUITE_P(Backends, MemberHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
