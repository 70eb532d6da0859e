// The learning endpoints over HTTP, on SQLite and on PostgreSQL: who may read what (a table of
// callers against every endpoint), what the answers hold, progress as the client reads it, and
// refusals for forged user ids and broken ids.
#include <gtest/gtest.h>

#include <functional>

#include "api/learning/LearningService.h"
#include "api/store/Store.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

// The switch has no default, so a compiler can warn when a new Caller has no name here. The return
// after it serves values outside the enum.
const char* nameOf(Caller c) {
    switch (c) {
        case Caller::Student: return "student of the class";
        case Caller::OtherClassStudent: return "another class's student";
        case Caller::Lecturer: return "the class's lecturer";
        case Caller::OtherLecturer: return "another lecturer";
        case Caller::Guest: return "guest naming the student";
        case Caller::NoToken: return "no token";
        case Caller::ExpiredToken: return "expired token of a student of the class";
    }
    return "";
}

// The parts of an answer a user would notice, in one line: "failed", or the outcome word followed
// by what the screen shows.
std::string names(const nlohmann::ordered_json& list, const char* field) {
    // Joins one field of all items in list order, such as "Basis Data,Jaringan". An item without
    // the field shows as "?", and an empty list gives an empty string.
    std::string out;
    for (const auto& item : list) out += (out.empty() ? "" : ",") + item.value(field, std::string("?"));
    return out;
}

// Turns an answer into one line that a table can compare whole. Parts are added by the keys
// present, not by the endpoint called, so a list that appears where it should not changes the line
// and fails the case.
std::string summary(const Answer& a) {
    // A status other than 200 gets its own text, so a server error cannot pass for the expected
    // "failed".
    if (a.status != 200) return "status " + std::to_string(a.status);
    // A refusal is summed up by its outcome word and nothing more.
    if (a.result() != "success") return a.result();
    const auto& j = a.json;
    std::string s = "success";
    if (j.contains("kelas")) s += " kelas=" + names(j["kelas"], "nama_kelas");
    if (j.contains("nama_kelas")) {
        s += " nama=" + a.text("nama_kelas") + " guru=" + a.text("guru_mengajar") + " murid=" + a.text("jumlah_murid") +
             " materi=" + a.text("jumlah_materi");
    }
    if (j.contains("materials")) s += " materials=" + names(j["materials"], "nama_materi");
    if (j.contains("modules")) {
        // A missing minimum shows as -1, which cannot be mistaken for a stored 0.
        s += " min=" + std::to_string(j.value("minimum_modules", -1)) + " modules=" + names(j["modules"], "nama_modul");
    }
    return s;
}

// The request is a function because the ids are known only once the world has been built, while
// the tables below are made before any test runs.
struct Call {
    const char* name;
    std::function<std::pair<std::string, Fields>(const LearningWorld&)> request;
};

// Takes no id: the answer depends on the caller alone.
const Call kKelasList{"getkelaslist", [](const LearningWorld&) { return std::pair{std::string("getkelaslist.php"), Fields{}}; }};
const Call kKelasDetail{"getkelasdetail", [](const LearningWorld& w) {
                            return std::pair{std::string("getkelasdetail.php"), Fields{{"id_kelas", idText(w.kelas)}}};
                        }};
const Call kMateriKelas{"getmaterikelas", [](const LearningWorld& w) {
                            return std::pair{std::string("getmaterikelas.php"), Fields{{"id_kelas", idText(w.kelas)}}};
                        }};
const Call kModulList{"getlistmodulandinfo", [](const LearningWorld& w) {
                          return std::pair{std::string("getlistmodulandinfo.php"),
                                           Fields{{"materikelas_id", idText(w.subject)}}};
                      }};
// Same endpoint as above, but for the subject that is not published, where the lecturer and the
// student must get different answers.
const Call kHiddenModulList{"getlistmodulandinfo of an unpublished subject", [](const LearningWorld& w) {
                                return std::pair{std::string("getlistmodulandinfo.php"),
                                                 Fields{{"materikelas_id", idText(w.hiddenSubject)}}};
                            }};
// Names both the subject and the module, since the endpoint checks that they belong together.
const Call kAttempt{"attemptmateripdf", [](const LearningWorld& w) {
                        return std::pair{std::string("attemptmateripdf.php"),
                                         Fields{{"materikelas_id", idText(w.subject)},
                                                {"modulkelas_id", idText(w.pdfModule)}}};
                    }};

// Holds the call by reference, so it must refer to an object that outlives the table. The calls
// are constants defined above it in this file and are therefore also initialised first.
struct Case {
    const Call& call;
    Caller caller;
    std::string expected;
};

const std::string kA = "success kelas=Kelas A";
// Names both subjects, the unpublished "Jaringan" too, because this answer goes to the class's
// lecturer.
const std::string kDetail = "success nama=Kelas A guru=Nama dosen murid=3 materi=2 materials=Basis Data,Jaringan";
// What a student sees of the same class: the published subject alone.
const std::string kPublished = "success materials=Basis Data";
const std::string kAll = "success materials=Basis Data,Jaringan";
// The stored minimum of this subject is 0, yet the answer says 3, the number of its modules. The
// hidden subject, with a stored minimum of 2, answers 2 although it has one module.
const std::string kModules = "success min=3 modules=Pengantar,Video,Catatan";

// Every caller that is not logged in is refused the same way, whatever it names.
const std::vector<Case> kCases = {
    {kKelasList, Caller::Student, kA},
    {kKelasList, Caller::OtherClassStudent, "success kelas=Kelas B"},
    {kKelasList, Caller::Lecturer, kA},
    {kKelasList, Caller::OtherLecturer, "success kelas=Kelas B"},
    {kKelasList, Caller::Guest, "failed"},
    {kKelasList, Caller::NoToken, "failed"},
    {kKelasList, Caller::ExpiredToken, "failed"},

    {kKelasDetail, Caller::Student, "failed"},
    {kKelasDetail, Caller::OtherClassStudent, "failed"},
    {kKelasDetail, Caller::Lecturer, kDetail},
    {kKelasDetail, Caller::OtherLecturer, "failed"},
    {kKelasDetail, Caller::Guest, "failed"},
    {kKelasDetail, Caller::NoToken, "failed"},
    {kKelasDetail, Caller::ExpiredToken, "failed"},

    {kMateriKelas, Caller::Student, kPublished},
    {kMateriKelas, Caller::OtherClassStudent, "failed"},
    {kMateriKelas, Caller::Lecturer, kAll},
    {kMateriKelas, Caller::OtherLecturer, "failed"},
    {kMateriKelas, Caller::Guest, "failed"},
    {kMateriKelas, Caller::NoToken, "failed"},
    {kMateriKelas, Caller::ExpiredToken, "failed"},

    {kModulList, Caller::Student, kModules},
    {kModulList, Caller::OtherClassStudent, "failed"},
    {kModulList, Caller::Lecturer, kModules},
    {kModulList, Caller::OtherLecturer, "failed"},
    {kModulList, Caller::Guest, "failed"},
    {kModulList, Caller::NoToken, "failed"},
    {kModulList, Caller::ExpiredToken, "failed"},

    {kHiddenModulList, Caller::Student, "failed"},
    {kHiddenModulList, Caller::Lecturer, "success min=2 modules=Rahasia"},

    {kAttempt, Caller::Student, "success"},
    {kAttempt, Caller::OtherClassStudent, "failed"},
    {kAttempt, Caller::Lecturer, "success"},
    {kAttempt, Caller::OtherLecturer, "failed"},
    {kAttempt, Caller::Guest, "failed"},
    {kAttempt, Caller::NoToken, "failed"},
    {kAttempt, Caller::ExpiredToken, "failed"},
};

// Runs on both backends. A test can send requests in two ways: send() adds what the client would
// send for a kind of caller, while as() sends the token and leaves the user_id field to the test.
class LearningHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Comes first because building the world already needs the database.
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }

    // As the client sends it: the bearer header of the stored token and the stored user id.
    Answer send(Caller caller, const std::string& endpoint, Fields fields) {
        // The fields are taken by value, so the user id can be added without changing the caller's
        // list.
        httplib::Headers headers;
        // A null result means that there is no login to send. The guest is then told apart from
        // the caller without a token by the id added below.
        if (const auto* p = personOf(w_, caller)) {
            headers.emplace("Authorization", "Bearer " + p->token);
            fields.emplace_back("user_id", idText(p->id));
        } else if (caller == Caller::Guest) {
            // Names a real student but sends no token. The table expects "failed" for it
            // throughout, so a user id alone must not count as a login.
            fields.emplace_back("user_id", idText(w_.murid.id));
        }
        return api_.post("play/api/" + endpoint, fields, headers);
    }
    // Sends no user_id, so the server has just the token to go by, unless the test adds the field
    // itself.
    Answer as(const LearningWorld::Person& p, const std::string& endpoint, Fields fields) {
        return api_.post("play/api/" + endpoint, fields, {{"Authorization", "Bearer " + p.token}});
    }
    // COUNT(*) gives one row even for an empty table, so the result can be dereferenced without a
    // check.
    std::int64_t attemptRows() { return api_.server().store().runOne("SELECT COUNT(*) FROM material_attempts")->integer(0); }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

// All cases run against one world in table order, so the row count at the end covers the whole
// table, including the refused attempts.
TEST_P(LearningHttpTest, EachCallerGetsExactlyWhatTheirRoleAllows) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.call.name) + " by " + nameOf(c.caller));
        auto [endpoint, fields] = c.call.request(w_);
        // Comparing the full line also catches an answer that succeeds but shows too much, such as
        // an unpublished subject in a student's list.
        EXPECT_EQ(summary(send(c.caller, endpoint, fields)), c.expected);
    }
    // Of all the attempts above only the student's left a row; the lecturer's preview did not.
    EXPECT_EQ(attemptRows(), 1);
    // With a single row in the table, this proves that the row belongs to the student who sent the
    // attempt.
    EXPECT_EQ(api_.server().store().runOne("SELECT student_id FROM material_attempts")->integer(0), w_.murid.id);
}

// Checks names, types and values of the fields one by one, which the summaries of the table test
// leave out.
TEST_P(LearningHttpTest, AnswersCarryTheRecordFieldsTheClassScreenReads) {
    const auto list = as(w_.murid, "getkelaslist.php", {});
    ASSERT_EQ(list.json["kelas"].size(), 1u);
    // The class id is a JSON number, while the subject and module ids further down are compared as
    // strings. A change of type would break a client that reads them this way.
    EXPECT_TRUE(list.json["kelas"][0]["id_kelas"].is_number_integer());
    EXPECT_EQ(list.json["kelas"][0]["id_kelas"].get<std::int64_t>(), w_.kelas);

    const auto materi = as(w_.murid, "getmaterikelas.php", {{"id_kelas", idText(w_.kelas)}});
    // The class has two subjects, but a student gets the published one alone.
    ASSERT_EQ(materi.json["materials"].size(), 1u);
    const auto& m = materi.json["materials"][0];
    EXPECT_EQ(m["id_materi"], idText(w_.subject));
    EXPECT_EQ(m["deskripsi_materi"], "Tabel dan kueri");
    EXPECT_EQ(m["guru_name"], w_.dosen.fullName);
    EXPECT_EQ(m["jadwal"], "Senin 08.00");
    EXPECT_EQ(m["published"], true);
    EXPECT_EQ(m["minimum_modul"], 0) << "the stored minimum, as the lecturer gave it";

    const auto detail = as(w_.dosen, "getkelasdetail.php", {{"id_kelas", idText(w_.kelas)}});
    ASSERT_EQ(detail.json["materials"].size(), 2u);
    // The second subject is the unpublished one; the lecturer sees it with the flag that says so.
    EXPECT_EQ(detail.json["materials"][1]["published"], false);
    EXPECT_EQ(detail.json["materials"][1]["minimum_modul"], 2);

    const auto modules = as(w_.murid, "getlistmodulandinfo.php", {{"materikelas_id", idText(w_.subject)}});
    ASSERT_EQ(modules.json["modules"].size(), 3u);
    const auto& pdf = modules.json["modules"][0];
    EXPECT_EQ(pdf["id_modul"], idText(w_.pdfModule));
    EXPECT_EQ(pdf["upload_link_materi"], "materi/pengantar.pdf");
    // A link that is not set is sent as an empty string, not as null.
    EXPECT_EQ(pdf["video_link_materi"], "");
    EXPECT_EQ(pdf["id_quis"], "") << "no quiz";
    EXPECT_EQ(modules.json["modules"][1]["video_link_materi"], "https://video.kampus.test/1");
}

// Follows one student's progress step by step while a second student of the class stays untouched.
TEST_P(LearningHttpTest, ModulesTurnCompleteForTheStudentWhoOpenedThem) {
    // Gives one letter per module in list order: PDF, video, plain. "yny" means that the PDF was
    // opened, the video was not, and the plain module counts as complete by itself.
    auto completeness = [&](const LearningWorld::Person& p) {
        const auto a = as(p, "getlistmodulandinfo.php", {{"materikelas_id", idText(w_.subject)}});
        std::string out;
        for (const auto& m : a.json["modules"]) out += m["is_complete"].get<bool>() ? 'y' : 'n';
        return out;
    };
    EXPECT_EQ(completeness(w_.murid), "nny") << "the plain module has nothing to do";
    // Returns just the outcome word; whether a row was written is checked through attemptRows().
    auto attempt = [&](const LearningWorld::Person& p, std::int64_t module) {
        return as(p, "attemptmateripdf.php",
                  {{"materikelas_id", idText(w_.subject)}, {"modulkelas_id", idText(module)}})
            .result();
    };
    EXPECT_EQ(attempt(w_.murid, w_.pdfModule), "success");
    EXPECT_EQ(attempt(w_.murid, w_.pdfModule), "success") << "again";
    EXPECT_EQ(completeness(w_.murid), "yny");
    // The second student's list must not change when the first opens a module.
    EXPECT_EQ(completeness(w_.murid2), "nny");
    EXPECT_EQ(attempt(w_.murid, w_.videoModule), "success");
    EXPECT_EQ(completeness(w_.murid), "yyy");
    // Three successful attempts make two rows: the PDF opened twice counts once, and the video
    // adds the other.
    EXPECT_EQ(attemptRows(), 2);

    const auto a = as(w_.murid, "getlistmodulandinfo.php", {{"materikelas_id", idText(w_.subject)}});
    // The clock has not been moved since the attempts, so its present time is also the time of the
    // last one.
    EXPECT_EQ(a.json["modules"][0]["last_attempt_date"], api::dateTimeText(api_.clock().unixSeconds()));
    // The plain module is complete without an attempt, so it has no date to show.
    EXPECT_EQ(a.json["modules"][2]["last_attempt_date"], "");

    // A module must belong to the subject named with it, and a hidden subject takes no attempts.
    EXPECT_EQ(as(w_.murid, "attemptmateripdf.php",
                 {{"materikelas_id", idText(w_.subject)}, {"modulkelas_id", idText(w_.hiddenModule)}})
                  .result(),
              "failed");
    // Here the module does belong to the subject named, so what is left to refuse it is that the
    // subject is hidden.
    EXPECT_EQ(as(w_.murid, "attemptmateripdf.php",
                 {{"materikelas_id", idText(w_.hiddenSubject)}, {"modulkelas_id", idText(w_.hiddenModule)}})
                  .result(),
              "failed");
    // Still the two rows from before, so neither refused attempt was stored.
    EXPECT_EQ(attemptRows(), 2);
}

// The token decides who the caller is. A user_id field may repeat that but must not contradict it,
// and a mismatch is refused instead of being ignored.
TEST_P(LearningHttpTest, AUserIdFieldNamingAnotherUserIsRefused) {
    const Fields subject{{"materikelas_id", idText(w_.subject)}, {"modulkelas_id", idText(w_.pdfModule)}};
    struct Named {
        std::string userId;
        const char* expected;
    };
    // An empty field counts as not given. A leading zero still names the same number: for id 5,
    // "05" is accepted. "5 " with a trailing space is refused, as is text that is no number.
    const Named cases[] = {
        {idText(w_.murid.id), "success"}, {"", "success"},          {idText(w_.murid2.id), "failed"},
        {"0" + idText(w_.murid.id), "success"}, {"abc", "failed"}, {idText(w_.murid.id) + " ", "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("user_id=" + c.userId);
        Fields fields = subject;
        fields.emplace_back("user_id", c.userId);
        // Tries the same field on a call that writes and, in the next line, on one that reads, so
        // the rule is shown to hold for both.
        EXPECT_EQ(as(w_.murid, "attemptmateripdf.php", fields).result(), c.expected);
        EXPECT_EQ(as(w_.murid, "getkelaslist.php", {{"user_id", c.userId}}).result(), c.expected);
    }
    // Only the student's own attempts were kept, none for the student named in the field.
    EXPECT_EQ(api_.server().store().runOne("SELECT COUNT(*) FROM material_attempts WHERE student_id = ?",
                                           {w_.murid2.id})->integer(0),
              0);
}

// A broken id must give the ordinary "failed" answer with status 200, not a server error.
TEST_P(LearningHttpTest, IdsThatAreNotSmallDecimalsAreRefusedWithoutAnError) {
    // Some entries start with valid digits, so a parser that stops at the first other character
    // would accept "1.0" as 1. 2147483648 is one above the largest signed 32-bit number, and the
    // 20 nines do not fit in 64 bits either.
    const std::string bad[] = {"", "abc", "-1", "+1", " 1", "1.0", "0x10", "2147483648", "99999999999999999999",
                               "\xD9\xA1" /* an Arabic-Indic digit one */};
    for (const auto& id : bad) {
        SCOPED_TRACE("id=" + id);
        for (const auto& [endpoint, field] : {std::pair{"getkelasdetail.php", "id_kelas"},
                                              std::pair{"getmaterikelas.php", "id_kelas"},
                                              std::pair{"getlistmodulandinfo.php", "materikelas_id"}}) {
            // Sent as the lecturer, whose role gets an answer from all three endpoints in the
            // table test, so the refusal comes from the id.
            const auto a = as(w_.dosen, endpoint, {{field, id}});
            EXPECT_EQ(a.status, 200) << endpoint;
            EXPECT_EQ(a.result(), "failed") << endpoint;
        }
        // The subject id is valid here, so the module id alone causes the refusal.
        const auto a = as(w_.murid, "attemptmateripdf.php",
                          {{"materikelas_id", idText(w_.subject)}, {"modulkelas_id", id}});
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.result(), "failed");
    }
    // The largest 32-bit id is well formed and simply names nothing.
    EXPECT_EQ(as(w_.dosen, "getkelasdetail.php", {{"id_kelas", "2147483647"}}).result(), "failed");
    // The bad module ids were sent with a real student and subject, and still no attempt was
    // stored.
    EXPECT_EQ(attemptRows(), 0);
}

// Without this line the TEST_P bodies above would not run at all.
INSTANTIATE_TEST_SUITE_P(Backends, LearningHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
