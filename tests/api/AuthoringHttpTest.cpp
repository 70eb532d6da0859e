// The lecturers' authoring endpoints over HTTP, on SQLite and on PostgreSQL: who may write what (a
// table of callers against every write and management read, then a table of what the store holds),
// the publish and copy minimum, what a copy carries, a copy that fails part way, quiz creation, and
// deletes that keep files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "api/learning/DemoClass.h"
#include "api/learning/LearningService.h"
#include "api/store/Store.h"
#include "tests/api/FaultyStore.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

// Lecturer comes last because the table runs every caller against one call before moving on. A
// refused caller then meets the target as it still stands, for example the doomed module before
// the lecturer's own request deletes it.
const Caller kCallers[] = {Caller::Student, Caller::OtherClassStudent, Caller::OtherLecturer,
                           Caller::Guest,   Caller::NoToken,           Caller::Lecturer};

// Short words that also fit in names and addresses, so each write shows who made it.
const char* tagOf(Caller c) {
    // There is no default branch, so the return after the switch covers a value outside the listed
    // ones. ExpiredToken has a tag here although kCallers does not use it.
    switch (c) {
        case Caller::Student: return "murid";
        case Caller::OtherClassStudent: return "muridlain";
        case Caller::Lecturer: return "dosen";
        case Caller::OtherLecturer: return "dosenlain";
        case Caller::Guest: return "tamu";
        case Caller::NoToken: return "anon";
        case Caller::ExpiredToken: return "lewat";
    }
    return "";
}

// The targets the table writes to, beyond the shared learning world.
struct Targets {
    // The ids stay 0 until SetUp fills them in for the test that is about to run.
    std::int64_t copyTarget = 0;      // a second class of the lecturer
    std::int64_t scratchSubject = 0;  // with the modules "Hapus aku" and "Tetap"
    std::int64_t doomedModule = 0;    // "Hapus aku"
    std::int64_t doomedSubject = 0;   // "Dibuang", no modules
};

// One row of the write table. The form is built by a function and not stored as data, because the
// ids it needs exist only once SetUp has built the world.
struct Call {
    const char* endpoint;
    const char* userField;  // the form field naming the acting user
    std::function<Fields(const LearningWorld&, const Targets&, const std::string& tag)> fields;
};

// In the order the table runs them; each caller's writes name the caller.
const std::vector<Call> kCalls = {
    {"getlistmoduldikelas.php", "user_id",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         return Fields{{"materikelas_id", idText(w.subject)}};
     }},
    {"getmodulinfo.php", "user_id",
     [](const LearningWorld& w, const Targets&, const std::string&) { return Fields{{"id", idText(w.pdfModule)}}; }},
    {"getlistmuridkelas.php", "user_id",
     [](const LearningWorld& w, const Targets&, const std::string&) { return Fields{{"id_kelas", idText(w.kelas)}}; }},
    {"updatematerikelas.php", "id_owner",
     [](const LearningWorld& w, const Targets&, const std::string& tag) {
         // The rename runs before the copy further down, so the copied subject is expected under
         // the new name, "Basis Data dosen", and not as "Basis Data".
         return Fields{{"id_materi", idText(w.subject)}, {"nama_materi", "Basis Data " + tag}, {"deskripsi_materi", tag}};
     }},
    {"updatemodulkelas.php", "owner_id",
     [](const LearningWorld& w, const Targets&, const std::string& tag) {
         // The description goes out as deskripsi_materi here, while the row for addmodulkelas.php
         // sends it as deskripsi_modul. The two forms are not interchangeable.
         return Fields{{"id", idText(w.pdfModule)}, {"nama_modul", "Pengantar " + tag}, {"deskripsi_materi", tag}};
     }},
    {"setlinkyoutubemodul.php", "user_id",
     [](const LearningWorld& w, const Targets&, const std::string& tag) {
         return Fields{{"id", idText(w.plainModule)}, {"video_link_materi", "https://video.kampus.test/" + tag}};
     }},
    {"addmodulkelas.php", "owner_id",
     [](const LearningWorld& w, const Targets&, const std::string& tag) {
         // The name carries the tag, so a module added by a refused caller would show up beside
         // "Modul dosen" in the facts. It also gives the subject a fourth module before the copy
         // runs.
         return Fields{{"kelas_id", idText(w.kelas)},
                       {"materikelas_id", idText(w.subject)},
                       {"nama_modul", "Modul " + tag},
                       {"deskripsi_modul", tag}};
     }},
    {"createquis.php", "id_user",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         // A module takes one quiz, and the lecturer is the last caller, so this row succeeds
         // once. The copy below must then carry exactly one quiz, for the module "Video".
         return Fields{{"id_modul", idText(w.videoModule)}};
     }},
    {"addmaterikelas.php", "id_owner",
     [](const LearningWorld& w, const Targets&, const std::string& tag) {
         // The minimum of 4 is read back in the facts as "min 4 published 0", which shows that the
         // field is stored and that a new subject starts unpublished.
         return Fields{{"kelas_id", idText(w.kelas)},
                       {"nama_materi", "Mapel oleh " + tag},
                       {"deskripsi_materi", tag},
                       {"minimum_modul", "4"}};
     }},
    {"publishmateri.php", "user_id",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         // This depends on the extra module that SetUp adds: the hidden subject asks for two
         // modules and would be refused with one.
         return Fields{{"materikelasID", idText(w.hiddenSubject)}};
     }},
    {"copymapel.php", "id_user",
     [](const LearningWorld& w, const Targets& t, const std::string&) {
         // By now the source subject has been renamed, has gained a module and has a quiz, and the
         // facts about the copy expect all three. Moving this row up changes what they must say.
         return Fields{{"fromidkelas", idText(w.kelas)},
                       {"toidkelas", idText(t.copyTarget)},
                       {"selected_materikelasid", idText(w.subject)}};
     }},
    {"deletemodulkelas.php", "user_id",
     [](const LearningWorld&, const Targets& t, const std::string&) {
         // The doomed module has a sibling, "Tetap", in the same subject. The facts expect that
         // one to remain, so a delete that took the whole subject would be noticed.
         return Fields{{"id_modul", idText(t.doomedModule)}};
     }},
    {"deletematerikelas.php", "user_id",
     [](const LearningWorld&, const Targets& t, const std::string&) {
         return Fields{{"id_materi", idText(t.doomedSubject)}};
     }},
    {"batchaddmuridkelas.php", "id_user",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         // The list ends in a # after its one name. The member list in the facts expects "tamu"
         // without it.
         return Fields{{"id_kelas", idText(w.kelas)}, {"usernameList", "tamu#"}};
     }},
    {"addmuridkelas.php", "id_user",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         // "muridlain" is also the OtherClassStudent caller. The enrolment stands near the end so
         // that this caller is still an outsider for the rows above.
         return Fields{{"id_kelas", idText(w.kelas)}, {"username", "muridlain"}};
     }},
    {"removemuridkelas.php", "id_user",
     [](const LearningWorld& w, const Targets&, const std::string&) {
         // The removed student is neither of the two just enrolled, so the final member list shows
         // the additions and the removal separately.
         return Fields{{"id_kelas", idText(w.kelas)}, {"murid_id", idText(w.murid2.id)}};
     }},
};

class AuthoringHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    // The extra targets are made through the services and not over HTTP, so a broken endpoint
    // fails in the test that calls it and not during setup. The ids are used directly, which means
    // setup relies on these calls succeeding.
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
        std::string problem;
        auto& learning = api_.server().learning();
        t_.copyTarget = *learning.classes().createClass("Kelas C", w_.dosen.id, problem);
        // The 0 is the stored minimum and the final false leaves the subject unpublished. The same
        // field order is used in subjectWith.
        t_.scratchSubject = *learning.subjects().addSubject({w_.kelas, w_.dosen.id, "Sementara", "", 0, "", false}, problem);
        t_.doomedModule = *learning.subjects().addModule({t_.scratchSubject, "Hapus aku", "", "", ""}, problem);
        learning.subjects().addModule({t_.scratchSubject, "Tetap", "", "", ""}, problem);
        t_.doomedSubject = *learning.subjects().addSubject({w_.kelas, w_.dosen.id, "Dibuang", "", 0, "", false}, problem);
        // The hidden subject asks for two modules; with a second one it may be published.
        learning.subjects().addModule({w_.hiddenSubject, "Tambahan", "", "", ""}, problem);
    }

    // As the client sends it: the bearer header and the stored user id in the endpoint's own field;
    // a guest has no token but names the lecturer.
    Answer send(Caller caller, const Call& call) {
        // The form is complete before the identity is added, so each caller sends the same targets
        // and differs only in the tag, the user field and the token.
        Fields fields = call.fields(w_, t_, tagOf(caller));
        httplib::Headers headers;
        // NoToken takes neither branch and sends no header and no user field. The guest's claim to
        // be the lecturer must fail because no token backs it.
        if (const auto* p = personOf(w_, caller)) {
            headers.emplace("Authorization", "Bearer " + p->token);
            fields.emplace_back(call.userField, idText(p->id));
        } else if (caller == Caller::Guest) {
            fields.emplace_back(call.userField, idText(w_.dosen.id));
        }
        return api_.post("play/api/" + std::string(call.endpoint), fields, headers);
    }
    // Unlike send, this adds no user field, so the bearer token alone says who is acting. A test
    // that wants a conflicting user id puts it in the fields itself.
    Answer as(const LearningWorld::Person& p, const std::string& endpoint, const Fields& fields) {
        return api_.post("play/api/" + endpoint, fields, {{"Authorization", "Bearer " + p.token}});
    }
    // The first column of every row, joined by commas.
    std::string column(const std::string& sql, const api::SqlParams& params = {}) {
        // Rows are joined in the order the store returns them, so a query that can give several
        // rows needs its own ORDER BY. No row at all and one row with an empty text both give "",
        // so a check for an empty value does not prove that the row exists.
        std::string out;
        for (const auto& row : store().run(sql, params)) out += (out.empty() ? "" : ",") + row.text(0);
        return out;
    }
    std::int64_t count(const std::string& table) {
        // COUNT(*) gives one row even for an empty table, so the result can be dereferenced at
        // once. The table name is pasted into the SQL and must be a literal from the test.
        return store().runOne("SELECT COUNT(*) FROM " + table)->integer(0);
    }
    api::Store& store() { return api_.server().store(); }
    api::LearningService& learning() { return api_.server().learning(); }

    // A subject of the lecturer's class with this minimum and this many plain modules.
    std::int64_t subjectWith(std::int64_t minimum, int modules) {
        // The name shows both numbers, for example "Mapel 5/4" for a minimum of 5 with modules M0
        // to M3. The subject starts unpublished, so a later published = 1 can only come from the
        // request under test.
        std::string problem;
        const auto id = learning().subjects().addSubject({w_.kelas, w_.dosen.id, "Mapel " + std::to_string(minimum) +
                                                          "/" + std::to_string(modules), "", minimum, "", false},
                                                         problem);
        for (int i = 0; i < modules; ++i) learning().subjects().addModule({*id, "M" + std::to_string(i), "", "", ""}, problem);
        return *id;
    }

    // GetParam() chooses the backend for the run. Several tests compare whole-table counts, such
    // as exactly one quiz, and so need a store that starts without leftover rows.
    ApiHarness api_{GetParam()};
    LearningWorld w_;
    Targets t_;
};

TEST_P(AuthoringHttpTest, OnlyTheClassLecturerWritesAndEveryoneElseIsRefused) {
    // The calls form one sequence over a shared world. Nothing is reset between rows or callers,
    // so a row may rely on what the lecturer did in an earlier one.
    for (const auto& call : kCalls) {
        for (const Caller caller : kCallers) {
            SCOPED_TRACE(std::string(call.endpoint) + " by " + tagOf(caller));
            const auto a = send(caller, call);
            EXPECT_EQ(a.status, 200);
            // A refusal is also answered with status 200, so only the result field tells the two
            // outcomes apart.
            EXPECT_EQ(a.result(), caller == Caller::Lecturer ? "success" : "failed") << a.body;
        }
    }

    // The answers alone could say "failed" after a write had gone through, so each fact reads the
    // store. The expected text is the whole joined column, which makes an extra row fail as well
    // as a missing one.
    struct Fact {
        const char* what;
        std::string sql;
        api::SqlParams params;
        std::string expected;
    };
    // These hold only after the full table has run. For example, the copied modules are the three
    // original ones, with the first renamed, followed by "Modul dosen", in position order. Two
    // quizzes on "Video" would read "Video,Video" and fail.
    const Fact facts[] = {
        {"subject name", "SELECT name FROM subjects WHERE id = ?", {w_.subject}, "Basis Data dosen"},
        {"module name", "SELECT name FROM modules WHERE id = ?", {w_.pdfModule}, "Pengantar dosen"},
        {"video link", "SELECT video_link FROM modules WHERE id = ?", {w_.plainModule}, "https://video.kampus.test/dosen"},
        {"added modules", "SELECT name FROM modules WHERE name LIKE 'Modul %' AND subject_id = ?", {w_.subject},
         "Modul dosen"},
        {"quizzes of the class", "SELECT m.name FROM quizzes q JOIN modules m ON m.id = q.module_id"
                                 " JOIN subjects s ON s.id = m.subject_id WHERE s.class_id = ?",
         {w_.kelas}, "Video"},
        {"added subjects", "SELECT name || ' min ' || minimum_modul || ' published ' || published FROM subjects"
                           " WHERE name LIKE 'Mapel oleh %'",
         {}, "Mapel oleh dosen min 4 published 0"},
        {"published", "SELECT published FROM subjects WHERE id = ?", {w_.hiddenSubject}, "1"},
        {"copies", "SELECT name || ' published ' || published FROM subjects WHERE class_id = ?", {t_.copyTarget},
         "Basis Data dosen published 1"},
        {"copied modules", "SELECT m.name FROM modules m JOIN subjects s ON s.id = m.subject_id WHERE s.class_id = ?"
                           " ORDER BY m.position",
         {t_.copyTarget}, "Pengantar dosen,Video,Catatan,Modul dosen"},
        {"copied quizzes", "SELECT m.name FROM quizzes q JOIN modules m ON m.id = q.module_id"
                           " JOIN subjects s ON s.id = m.subject_id WHERE s.class_id = ?",
         {t_.copyTarget}, "Video"},
        {"left of the scratch subject", "SELECT name FROM modules WHERE subject_id = ?", {t_.scratchSubject}, "Tetap"},
        {"deleted subject", "SELECT COUNT(*) FROM subjects WHERE id = ?", {t_.doomedSubject}, "0"},
        {"members", "SELECT u.username FROM class_members m JOIN users u ON u.id = m.student_id WHERE m.class_id = ?"
                    " ORDER BY u.username",
         {w_.kelas}, "lewat,murid,muridlain,tamu"},
        {"other lecturer's subjects", "SELECT name FROM subjects WHERE class_id = ?", {w_.otherKelas}, "Basis Data"},
    };
    // EXPECT and not ASSERT, so one wrong fact does not hide the others.
    for (const auto& f : facts) EXPECT_EQ(column(f.sql, f.params), f.expected) << f.what;
}

TEST_P(AuthoringHttpTest, ManagementReadsShowEveryModuleAndTheQuiz) {
    // The default of -1 stands for a missing field, so it cannot be mistaken for a stored minimum
    // or for the 3 that a stored 0 turns into.
    const auto list = as(w_.dosen, "getlistmoduldikelas.php", {{"materikelas_id", idText(w_.hiddenSubject)}});
    EXPECT_EQ(list.json.value("minimum_modules", -1), 2);
    ASSERT_EQ(list.json["modules"].size(), 2u) << "an unpublished subject's modules too";
    EXPECT_EQ(list.json["modules"][0]["nama_modul"], "Rahasia");
    EXPECT_EQ(list.json["modules"][0]["upload_link_materi"], "materi/r.pdf");
    EXPECT_EQ(as(w_.dosen, "getlistmoduldikelas.php", {{"materikelas_id", idText(w_.subject)}})
                  .json.value("minimum_modules", -1),
              3)
        << "a stored 0 counts as 3";

    // Each call of info sends a new request, so the checks before and after the quiz is created
    // see the state at that moment.
    auto info = [&] { return as(w_.dosen, "getmodulinfo.php", {{"id", idText(w_.videoModule)}}).json["module"]; };
    EXPECT_EQ(info()["ishavequis"], false);
    EXPECT_EQ(info()["id_quis"], "");
    EXPECT_EQ(info()["video_link_materi"], "https://video.kampus.test/1");
    EXPECT_EQ(info()["deskripsi_materi"], "Tonton");

    const auto first = as(w_.dosen, "createquis.php", {{"id_modul", idText(w_.videoModule)}});
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.result(), "success");
    // The id is taken from the quizzes table and then compared with modules.quiz_id. The link is
    // kept on both sides, and a change to one has to keep the other in step.
    const std::string quizId = column("SELECT id FROM quizzes WHERE module_id = ?", {w_.videoModule});
    EXPECT_EQ(info()["ishavequis"], true);
    EXPECT_EQ(info()["id_quis"], quizId);
    EXPECT_EQ(column("SELECT quiz_id FROM modules WHERE id = ?", {w_.videoModule}), quizId);

    // The class screen shows "Error Membuat Quis" only when the request fails.
    const auto second = as(w_.dosen, "createquis.php", {{"id_modul", idText(w_.videoModule)}});
    // This refusal uses status 409, unlike the ones in the write table, which come back as 200
    // with "failed". The first quiz must stay in place with its id unchanged.
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(count("quizzes"), 1);
    EXPECT_EQ(info()["id_quis"], quizId);
    // The student's module list now names the quiz.
    const auto modules = as(w_.murid, "getlistmodulandinfo.php", {{"materikelas_id", idText(w_.subject)}});
    // Index 1 is the module "Video", the second by position after "Pengantar".
    EXPECT_EQ(modules.json["modules"][1]["id_quis"], quizId);
}

TEST_P(AuthoringHttpTest, PublishAndCopyNeedTheEffectiveMinimumOfModules) {
    struct Case {
        std::int64_t minimum;
        int modules;
        bool allowed;
    };
    // Each minimum is tried one module short and exactly met. A stored 0 counts as 3, so 2 modules
    // are refused and 3 allowed; for 5 the limit lies between 4 and 5.
    const Case cases[] = {{0, 2, false}, {0, 3, true}, {5, 4, false}, {5, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("minimum " + std::to_string(c.minimum) + " with " + std::to_string(c.modules) + " modules");
        const auto subject = subjectWith(c.minimum, c.modules);
        // This counts the subjects of all classes and is taken after subjectWith has added its
        // own, so the only growth allowed is the copy.
        const auto copiesBefore = count("subjects");
        // The copy is asked for while the source is still unpublished, which shows that copying
        // depends on the number of modules and not on the published flag.
        const auto copy = as(w_.dosen, "copymapel.php",
                             {{"fromidkelas", idText(w_.kelas)},
                              {"toidkelas", idText(t_.copyTarget)},
                              {"selected_materikelasid", idText(subject)}});
        const auto publish = as(w_.dosen, "publishmateri.php", {{"materikelasID", idText(subject)}});
        const char* expected = c.allowed ? "success" : "failed";
        EXPECT_EQ(copy.result(), expected);
        EXPECT_EQ(publish.result(), expected);
        EXPECT_EQ(column("SELECT published FROM subjects WHERE id = ?", {subject}), c.allowed ? "1" : "0");
        EXPECT_EQ(count("subjects"), copiesBefore + (c.allowed ? 1 : 0));
        if (!c.allowed) {
            // The message must name the effective minimum and not the stored one: "minimal 3" for
            // a stored 0, "minimal 5" for a 5. Both endpoints must word it identically.
            const std::string minimum = std::to_string(c.minimum == 0 ? 3 : c.minimum);
            EXPECT_NE(copy.message().find("minimal " + minimum), std::string::npos) << copy.message();
            EXPECT_EQ(publish.message(), copy.message());
        }
    }
}

TEST_P(AuthoringHttpTest, ACopyCarriesModulesFilesVideosAndQuizzes) {
    // One module gets a quiz and the others stay without, so the loop below meets both kinds.
    ASSERT_EQ(as(w_.dosen, "createquis.php", {{"id_modul", idText(w_.pdfModule)}}).result(), "success");
    const auto copy = as(w_.dosen, "copymapel.php",
                         {{"fromidkelas", idText(w_.kelas)},
                          {"toidkelas", idText(t_.copyTarget)},
                          {"selected_materikelasid", idText(w_.subject)}});
    ASSERT_EQ(copy.result(), "success") << copy.body;

    const auto materi = as(w_.dosen, "getkelasdetail.php", {{"id_kelas", idText(t_.copyTarget)}});
    // The size is asserted because the next line takes element 0.
    ASSERT_EQ(materi.json["materials"].size(), 1u);
    const auto& m = materi.json["materials"][0];
    EXPECT_EQ(m["nama_materi"], "Basis Data");
    EXPECT_EQ(m["deskripsi_materi"], "Tabel dan kueri");
    EXPECT_EQ(m["jadwal"], "Senin 08.00");
    EXPECT_EQ(m["published"], true);
    EXPECT_NE(m["id_materi"], idText(w_.subject));

    const auto source = as(w_.dosen, "getlistmoduldikelas.php", {{"materikelas_id", idText(w_.subject)}});
    const auto copied =
        as(w_.dosen, "getlistmoduldikelas.php", {{"materikelas_id", m["id_materi"].get<std::string>()}});
    // Equal sizes are asserted first because the loop uses one index for both lists. Pairing by
    // index also checks that the copy keeps the order of the modules.
    ASSERT_EQ(copied.json["modules"].size(), source.json["modules"].size());
    for (std::size_t i = 0; i < source.json["modules"].size(); ++i) {
        const auto& s = source.json["modules"][i];
        const auto& c = copied.json["modules"][i];
        SCOPED_TRACE(s["nama_modul"].get<std::string>());
        // The upload link must be identical, so the copied module points at the same stored file
        // as its source. Deleting one of them therefore must not remove the file.
        for (const char* field : {"nama_modul", "deskripsi_materi", "upload_link_materi", "video_link_materi"}) {
            EXPECT_EQ(c[field], s[field]) << field;
        }
        EXPECT_NE(c["id_modul"], s["id_modul"]);
        // A module with a quiz gets a quiz of its own.
        EXPECT_EQ(c["id_quis"] == "", s["id_quis"] == "");
        if (s["id_quis"] != "") {
            EXPECT_NE(c["id_quis"], s["id_quis"]);
        }
    }
    // One quiz belongs to the source module and one to its copy.
    EXPECT_EQ(count("quizzes"), 2);
    // Students of the target class see it at once.
    EXPECT_EQ(column("SELECT COUNT(*) FROM subjects WHERE class_id = ? AND published = 1", {t_.copyTarget}), "1");
}

TEST_P(AuthoringHttpTest, ACopyGoesOnlyBetweenTheLecturersOwnClasses) {
    struct Case {
        const char* what;
        std::int64_t from, to, subject;
    };
    // Each row breaks one condition. In the third both classes belong to the lecturer, but the
    // subject is not in the class named as its source. In the fourth the id is the largest signed
    // 32-bit value, so it is well formed and simply names no class.
    const Case cases[] = {
        {"into another lecturer's class", w_.kelas, w_.otherKelas, w_.subject},
        {"from another lecturer's class", w_.otherKelas, t_.copyTarget, w_.otherSubject},
        {"a subject of another class than the one named", t_.copyTarget, w_.kelas, w_.subject},
        {"into a class that does not exist", w_.kelas, 2147483647, w_.subject},
    };
    const auto before = count("subjects");
    for (const auto& c : cases) {
        const auto a = as(w_.dosen, "copymapel.php",
                          {{"fromidkelas", idText(c.from)},
                           {"toidkelas", idText(c.to)},
                           {"selected_materikelasid", idText(c.subject)}});
        EXPECT_EQ(a.result(), "failed") << c.what;
        EXPECT_FALSE(a.message().empty()) << c.what;
    }
    EXPECT_EQ(count("subjects"), before);
}

TEST_P(AuthoringHttpTest, ACopyThatFailsPartWayLeavesNothing) {
    // With a quiz present, the copy also has to write a quiz, so the failing statement can fall
    // there too.
    ASSERT_EQ(as(w_.dosen, "createquis.php", {{"id_modul", idText(w_.videoModule)}}).result(), "success");
    const auto subjects = count("subjects"), modules = count("modules"), quizzes = count("quizzes");
    // The service is called directly from here on, so a StoreError reaches the test as an
    // exception and not as an HTTP answer. That needs the user a request would have found from the
    // token.
    const auto user = *api_.server().accounts().userForToken(w_.dosen.token);
    // Each round lets one statement more succeed before the failure, until a round gets through
    // without any. If a copy took 12 statements, rounds 1 to 12 would throw and round 13 would
    // finish.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE("statement " + std::to_string(failAt) + " fails");
        // A new wrapper each round starts the statement count afresh. The counts further down go
        // through the real store, so they neither fail nor use up a statement.
        FaultyStore faulty(store(), failAt);
        api::AuthoringService authoring(faulty, api_.clock());
        bool ranThrough = true;
        try {
            const auto a = authoring.copySubject(user, idText(w_.kelas), idText(t_.copyTarget), idText(w_.subject));
            EXPECT_EQ(a.result, "success") << a.message;
        } catch (const api::StoreError&) {
            ranThrough = false;
        }
        if (ranThrough) {
            // This guards against a failure that was raised but swallowed: the planned statement
            // must lie beyond the last one made.
            EXPECT_GT(failAt, faulty.calls()) << "nothing failed";
            EXPECT_EQ(count("subjects"), subjects + 1);
            EXPECT_EQ(count("modules"), modules + 3);
            EXPECT_EQ(count("quizzes"), quizzes + 1);
            break;
        }
        // After a failure all three tables must be as before. The next round relies on it too,
        // since it compares with the same starting counts.
        EXPECT_EQ(count("subjects"), subjects);
        EXPECT_EQ(count("modules"), modules);
        EXPECT_EQ(count("quizzes"), quizzes);
        // The bound ends the loop if the copy fails in every round.
        ASSERT_LT(failAt, 50) << "the copy never ran through";
    }
}

TEST_P(AuthoringHttpTest, DeletingRemovesRowsButNeverFiles) {
    // Another lecturer is told the subject is not theirs, in a body the class screen reads.
    const auto refused = as(w_.otherDosen, "deletematerikelas.php", {{"id_materi", idText(w_.subject)}});
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.result(), "failed");
    EXPECT_EQ(refused.message(), "Mapel ini bukan milik anda!");

    const auto pdf = api::bucketFolder(api_.database().dataDir()) / "materi" / "pengantar.pdf";
    std::filesystem::create_directories(pdf.parent_path());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before any request is sent.
    std::ofstream(pdf) << "%PDF-1.4\n";
    // The student's attempt and the quiz below give the module dependent rows, so the delete is
    // tested on a module that is in use.
    ASSERT_EQ(as(w_.murid, "attemptmateripdf.php",
                 {{"materikelas_id", idText(w_.subject)}, {"modulkelas_id", idText(w_.pdfModule)}})
                  .result(),
              "success");
    ASSERT_EQ(as(w_.dosen, "createquis.php", {{"id_modul", idText(w_.pdfModule)}}).result(), "success");

    EXPECT_EQ(as(w_.dosen, "deletemodulkelas.php", {{"id_modul", idText(w_.pdfModule)}}).result(), "success");
    EXPECT_EQ(count("material_attempts"), 0) << "the module's attempts go with it";
    EXPECT_EQ(count("quizzes"), 0);
    // The subject still has its other modules at this point, so this delete has to take them
    // along.
    EXPECT_EQ(as(w_.dosen, "deletematerikelas.php", {{"id_materi", idText(w_.subject)}}).result(), "success");
    EXPECT_EQ(column("SELECT COUNT(*) FROM modules WHERE subject_id = ?", {w_.subject}), "0");
    // Other modules may refer to the same file, since a copied subject keeps the upload links of
    // its source.
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(as(w_.dosen, "getlistmoduldikelas.php", {{"materikelas_id", idText(w_.subject)}}).result(), "failed");
}

TEST_P(AuthoringHttpTest, WritesCheckTheirInput) {
    struct Case {
        const char* what;
        const char* endpoint;
        Fields fields;
    };
    // 2147483648 is one more than a signed 32-bit id can hold and has to be refused, while
    // 2147483647 fits and fails only because no subject has it. The last row is sent with the
    // lecturer's own token, so the conflicting id_owner alone must cause the refusal.
    const Case cases[] = {
        {"a blank subject name", "addmaterikelas.php", {{"kelas_id", idText(w_.kelas)}, {"nama_materi", "  "}}},
        {"a minimum that is not a number", "addmaterikelas.php",
         {{"kelas_id", idText(w_.kelas)}, {"nama_materi", "X"}, {"minimum_modul", "tiga"}}},
        {"a class id that is not a number", "addmaterikelas.php", {{"kelas_id", "1 OR 1=1"}, {"nama_materi", "X"}}},
        {"a module for a subject of another class than the one named", "addmodulkelas.php",
         {{"kelas_id", idText(t_.copyTarget)}, {"materikelas_id", idText(w_.subject)}, {"nama_modul", "X"}}},
        {"a blank module name", "updatemodulkelas.php", {{"id", idText(w_.pdfModule)}, {"nama_modul", ""}}},
        {"a video link that is not a web address", "setlinkyoutubemodul.php",
         {{"id", idText(w_.pdfModule)}, {"video_link_materi", "javascript:alert(1)"}}},
        {"a module id beyond 32 bits", "deletemodulkelas.php", {{"id_modul", "2147483648"}}},
        {"a subject id that is not a number", "deletematerikelas.php", {{"id_materi", "abc"}}},
        {"a quiz for a module id that is not a number", "createquis.php", {{"id_modul", "-1"}}},
        {"a subject id that names nothing", "publishmateri.php", {{"materikelasID", "2147483647"}}},
        {"an owner field naming another lecturer", "addmaterikelas.php",
         {{"kelas_id", idText(w_.kelas)}, {"nama_materi", "X"}, {"id_owner", idText(w_.otherDosen.id)}}},
    };
    const auto subjects = count("subjects"), modules = count("modules");
    for (const auto& c : cases) {
        const auto a = as(w_.dosen, c.endpoint, c.fields);
        EXPECT_EQ(a.status, 200) << c.what;
        EXPECT_EQ(a.result(), "failed") << c.what;
    }
    EXPECT_EQ(count("subjects"), subjects);
    EXPECT_EQ(count("modules"), modules);
    // Name and link are joined so that one check covers both: "Pengantar" alone means that the
    // name is unchanged and the link still empty.
    EXPECT_EQ(column("SELECT name || video_link FROM modules WHERE id = ?", {w_.pdfModule}), "Pengantar");
    // An empty link removes the video.
    EXPECT_EQ(as(w_.dosen, "setlinkyoutubemodul.php", {{"id", idText(w_.videoModule)}, {"video_link_materi", ""}}).result(),
              "success");
    EXPECT_EQ(column("SELECT video_link FROM modules WHERE id = ?", {w_.videoModule}), "");
}

// Each test above runs once per backend, so SQL added to the checks has to work on both.
INSTANTIATE_TEST_SUITE_P(Backends, AuthoringHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
