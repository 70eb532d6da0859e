// The class, subject and module commands against a real store in a temporary folder: ids printed
// alone, refusals with a message and exit code 1, and what the endpoints then show.
#include <gtest/gtest.h>

#include "api/cli/Commands.h"
#include "api/cli/LearningCommands.h"
#include "api/learning/LearningService.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

struct Run {
    int code;
    std::string out, err;
};

// Runs one command with both streams captured and kept apart, so a test can tell output from
// refusals. Calls must not be nested: GoogleTest aborts when a second capture of the same stream
// begins.
template <class Command>
Run run(Command command) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = command();
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

// The commands share nothing but where_, so whatever one call leaves for the next has passed
// through the store in the temporary folder.
class LearningCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One lecturer (Dosen) and one student (Murid), enough to test both sides of the role
        // checks. The cheapest hash cost will do, as no test here logs in.
        for (const auto& a : {api::NewAccount{"dosen@kampus.test", "password-d", "pakdosen", "", "Pak Dosen", "Dosen"},
                              api::NewAccount{"ani@kampus.test", "password-a", "ani", "", "Ani", "Murid"}}) {
            ASSERT_EQ(run([&] { return api::runUserAdd(where_, a, api::HashCost::Minimal); }).code, 0);
        }
    }

    // Must be declared before where_, which is built from it: members are initialised in the order
    // of their declaration.
    TempDir dir_;
    const api::StoreLocation where_{(dir_ / "data").string(), ""};
};

// Ids are written out as 1 and 2 because the store starts without classes, so the order of the
// first two adds matters.
TEST_F(LearningCommandsTest, ClassesGetLecturersAndStudentsByEmailOrUserName) {
    const auto added = run([&] { return api::runClassAdd(where_, "TI A", "pakdosen"); });
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "1\n") << "the new id alone";
    EXPECT_EQ(run([&] { return api::runClassAdd(where_, "TI B", "DOSEN@kampus.test"); }).out, "2\n");

    struct Case {
        const char* what;
        std::int64_t classId;
        const char* user;
        int code;
        const char* says;  // part of stdout (code 0) or stderr
    };
    // The rows run in order against one store. The second depends on the first: joining again,
    // this time by e-mail, is reported but still counts as success.
    const Case cases[] = {
        {"a student by user name", 1, "ani", 0, "ani joined class 1"},
        {"the same student again", 1, "ani@kampus.test", 0, "already in class 1"},
        {"a lecturer", 1, "pakdosen", 1, "is a lecturer (Dosen); only students join a class"},
        {"an unknown user", 1, "budi", 1, "no account has the e-mail or user name budi"},
        {"an unknown class", 9, "ani", 1, "no class has the id 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = run([&] { return api::runClassMemberAdd(where_, c.classId, c.user); });
        EXPECT_EQ(r.code, c.code);
        // Results are looked for on stdout and refusals on stderr, so a message on the wrong
        // stream fails the case.
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.says), std::string::npos) << r.out << r.err;
    }

    // The account exists but has the wrong role; the call with "nobody" further down tests an
    // account that does not exist.
    const auto student = run([&] { return api::runClassAdd(where_, "TI C", "ani"); });
    EXPECT_EQ(student.code, 1);
    EXPECT_NE(student.err.find("Only a lecturer"), std::string::npos) << student.err;
    EXPECT_EQ(run([&] { return api::runClassAdd(where_, "TI C", "nobody"); }).code, 1);

    const auto list = run([&] { return api::runClassList(where_); });
    EXPECT_EQ(list.code, 0);
    // One student, although ani was added twice, and no line for "TI C", whose two attempts were
    // refused.
    EXPECT_EQ(list.out, "1\tTI A\tlecturer: Pak Dosen\tstudents: 1\tsubjects: 0\n"
                        "2\tTI B\tlecturer: Pak Dosen\tstudents: 0\tsubjects: 0\n");
}

TEST_F(LearningCommandsTest, SubjectsAndModulesAreAddedWithSafeMaterialLinksOnly) {
    ASSERT_EQ(run([&] { return api::runClassAdd(where_, "TI A", "pakdosen"); }).code, 0);
    api::NewSubject subject{1, 0, "Web", "HTML dan CSS", 0, "Selasa", true};
    const auto added = run([&] { return api::runSubjectAdd(where_, subject); });
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");
    // Nothing but the class id changes, so the refusal can come only from class 5 not existing.
    subject.classId = 5;
    EXPECT_EQ(run([&] { return api::runSubjectAdd(where_, subject); }).code, 1);

    struct Case {
        api::NewModule module;
        int code;
    };
    // The first two rows are accepted. Each of the others breaks one rule: a path that climbs out,
    // an absolute path, a hidden file, a space in the path, two link schemes other than https, a
    // blank name, and a subject id that does not exist.
    const Case cases[] = {
        {{1, "Pengantar", "", "materi/web-1.pdf", ""}, 0},
        {{1, "Video", "", "", "https://video.kampus.test/web"}, 0},
        {{1, "Naik", "", "../kampus.db", ""}, 1},
        {{1, "Mutlak", "", "/etc/passwd", ""}, 1},
        {{1, "Tersembunyi", "", "materi/.rahasia", ""}, 1},
        {{1, "Spasi", "", "materi/a b.pdf", ""}, 1},
        {{1, "Skrip", "", "", "javascript:alert(1)"}, 1},
        {{1, "Berkas", "", "", "file:///etc/passwd"}, 1},
        {{1, "   ", "", "", ""}, 1},
        {{7, "Tanpa mapel", "", "", ""}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.name + " " + c.module.pdfPath + c.module.videoLink);
        EXPECT_EQ(run([&] { return api::runModuleAdd(where_, c.module); }).code, c.code);
    }

    // What the commands made is what the services read.
    api::ApiOptions options;
    // The server opens the folder the commands wrote to, and its services are called directly,
    // without HTTP.
    options.dataDir = where_.dataDir;
    options.port = 0;
    options.threads = 2;
    api::ApiServer server(options);
    auto& learning = server.learning();
    // Asks for published subjects alone, so the subject must have been stored as published to be
    // found.
    const auto subjects = learning.subjects().subjectsOf(1, api::Visibility::PublishedOnly);
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(subjects[0].ownerId, learning.classes().find(1)->lecturerId) << "the class's lecturer owns it";
    const auto modules = learning.subjects().modulesOf(1);
    // Two modules for subject 1 show that the seven refused rows naming it stored nothing.
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].pdfPath, "materi/web-1.pdf");
    EXPECT_EQ(modules[1].videoLink, "https://video.kampus.test/web");
}

}  // namespace
}  // namespace kampus::test
