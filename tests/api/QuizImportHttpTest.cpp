// The question import over HTTP, on SQLite and on PostgreSQL: a file of any of the three formats is
// appended after the quiz's questions with ids of our own; a file with one bad question, a picture
// outside the bucket or too many bytes writes nothing; only the quiz's lecturer imports, and every
// refusal is a 4xx with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "api/learning/DemoClass.h"
#include "api/learning/LearningService.h"
#include "api/quiz/QuizService.h"
#include "protocol/Quiz.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

using ::testing::HasSubstr;

// 8192 bytes, small enough that the tests can build files at and over the limit in memory.
constexpr std::size_t kMaxFile = 8 * 1024;  // the picture limit, which question files are held to

// Changes only the picture limit; all other options keep their defaults.
api::ApiOptions smallLimits() {
    api::ApiOptions options;
    options.uploads.maxPictureBytes = kMaxFile;
    return options;
}

// The letter is a string rather than a char and is not checked here, so that a test can also write
// an invalid one such as "f". The five options are the same for each question.
protocol::SoalJawabanQuis soal(std::string id, std::string text, std::string correct, std::string picture = "") {
    return {std::move(id), std::move(text), "satu", "dua", "tiga", "empat", "lima", std::move(correct), std::move(picture)};
}

// Uses the protocol's own question list and encoder, so the file has the form in which that list
// is sent.
std::string exported(const std::vector<protocol::SoalJawabanQuis>& questions) {
    protocol::ListSoalQuisResponse envelope;
    envelope.questions = questions;
    return record::encode(envelope);
}

// Holds the id besides the contents, so a question that was deleted and written again with the
// same text counts as changed.
struct Row {
    std::int64_t id;
    std::string soal, correct, picture;
    bool operator==(const Row&) const = default;
};

// Sets up a quiz that already has two questions, plus picture files inside and outside the bucket.
// `import` sends a file over HTTP and `rows` reads the questions back from the store, so tests
// compare the rows before and after a call.
class QuizImportHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
        quiz_ = *api_.server().learning().subjects().createQuiz(w_.pdfModule);
        std::string problem;
        // Questions that are there before any import: they show whether new ones go behind them
        // and whether a refused file left them alone.
        for (const char* text : {"Lama satu", "Lama dua"}) {
            ASSERT_TRUE(api_.server().quizzes().addQuestion(quiz_, {text, {"a", "b", "c", "d", "e"}, 'b', ""}, problem))
                << problem;
        }
        std::filesystem::create_directories(bucket() / "quis");
        // The stream is a temporary, closed at the end of the statement, so the picture is fully
        // written before any request looks for it.
        std::ofstream(bucket() / "quis" / "soal.png") << samplePng();
        // Lies in the data folder, outside the bucket: a real picture that no question may refer
        // to.
        std::ofstream(std::filesystem::path(api_.database().dataDir()) / "rahasia.png") << samplePng();
        // A link's target is resolved from the folder the link is in: up from quis to the bucket,
        // then up once more to the folder above it. The path "quis/tautan.png" looks harmless, and
        // only following the link shows that it leads outside.
        std::filesystem::create_symlink("../../rahasia.png", bucket() / "quis" / "tautan.png");
    }

    std::filesystem::path bucket() const { return api::bucketFolder(api_.database().dataDir()); }

    // As the client sends it: the bearer token, the quiz, the stored user id and the file unchanged.
    Answer import(const std::string& file, const LearningWorld::Person* as, std::string quiz = "",
                  std::string user = "") {
        httplib::Headers headers;
        if (as) headers.emplace("Authorization", "Bearer " + as->token);
        // Empty arguments stand for the usual case: the fixture's quiz and the caller's own id.
        // Without a caller there is no token, and id_user stays empty unless it is given.
        if (quiz.empty()) quiz = idText(quiz_);
        if (user.empty() && as) user = idText(as->id);
        const Fields fields{{"id_quis", quiz}, {"id_user", user}};
        return api_.request("POST", std::string("play/api/") + protocol::kUploadExportSoalUrl,
                            multipartBody(fields, {{"file", "soal&jawaban.json", "", file}}), multipartType(), headers);
    }
    Answer import(const std::string& file) { return import(file, &w_.dosen); }

    // Sorted by position and, where two positions are equal, by id, so that the order is the same
    // at each reading.
    std::vector<Row> rows() {
        std::vector<Row> out;
        for (const auto& r : api_.server().store().run(
                 "SELECT id, soal, correct, picture_path FROM quiz_questions WHERE quiz_id = ? ORDER BY position, id",
                 {quiz_})) {
            out.push_back({r.integer(0), r.text(1), r.text(2), r.text(3)});
        }
        return out;
    }

    ApiHarness api_{GetParam(), smallLimits()};
    LearningWorld w_;
    std::int64_t quiz_ = 0;
};

TEST_P(QuizImportHttpTest, EachFormatIsAppendedAfterTheQuizQuestionsInFileOrder) {
    struct Case {
        const char* name;
        std::string file;
        std::string message;
        std::vector<std::pair<std::string, std::string>> added;  // text, correct letter
    };
    // The expected letter follows from where the right option stands: in {~x =y} it is second, so
    // b; in {=p ~q ~r} first, so a; in the XML the third answer has fraction 100, so c. The XML's
    // category entry is no question and is not counted, and the paragraph tags around its text are
    // dropped.
    const Case cases[] = {
        {"our export", exported({soal("1", "Json satu", "c"), soal("2", "Json dua", "e", "quis/soal.png")}),
         "2 soal ditambahkan dari berkas JSON", {{"Json satu", "c"}, {"Json dua", "e"}}},
        {"GIFT", "// bab 1\n::A:: Gift satu {~x =y}\n\n::B:: Gift dua {=p ~q ~r}\n", "2 soal ditambahkan dari berkas GIFT",
         {{"Gift satu", "b"}, {"Gift dua", "a"}}},
        {"Moodle XML",
         "<?xml version=\"1.0\"?><quiz><question type=\"category\"><category><text>x</text></category></question>"
         "<question type=\"multichoice\"><questiontext format=\"html\"><text>&lt;p&gt;Xml satu&lt;/p&gt;</text>"
         "</questiontext><answer fraction=\"0\"><text>m</text></answer><answer fraction=\"0\"><text>n</text></answer>"
         "<answer fraction=\"100\"><text>o</text></answer></question></quiz>",
         "1 soal ditambahkan dari berkas Moodle XML", {{"Xml satu", "c"}}},
    };
    // Starts with the two old questions and grows with each case, so each import is checked
    // against all that went before.
    auto expected = rows();
    ASSERT_EQ(expected.size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = import(c.file);
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(a.result(), "Sukses Import Soal");
        EXPECT_EQ(a.message(), c.message);
        const auto now = rows();
        ASSERT_EQ(now.size(), expected.size() + c.added.size());
        // Compares whole rows, ids included, for the part that existed before this import.
        EXPECT_EQ(std::vector<Row>(now.begin(), now.begin() + std::ptrdiff_t(expected.size())), expected)
            << "the questions already there stay as they were, in front";
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            EXPECT_EQ(now[expected.size() + i].soal, c.added[i].first);
            EXPECT_EQ(now[expected.size() + i].correct, c.added[i].second);
        }
        // The questions just added must in turn survive the next case unchanged.
        expected = now;
    }
    // Indexes 0 and 1 are the old questions and 2 and 3 come from the JSON file, whose second
    // question names the picture.
    EXPECT_EQ(expected[3].picture, "quis/soal.png");
}

TEST_P(QuizImportHttpTest, IdsInTheFileAreNeverTrusted) {
    const auto before = rows();
    // The ids of the quiz's own questions, and of a question of the other lecturer's quiz.
    const auto otherQuiz = *api_.server().learning().subjects().createQuiz(w_.otherModule);
    std::string problem;
    // A question in a quiz of another lecturer; its id goes into the file below.
    const auto foreign = *api_.server().quizzes().addQuestion(otherQuiz, {"Milik orang lain", {"a", "b", "c", "d", "e"}, 'a', ""}, problem);
    // Both questions claim an id that is taken. Using it would overwrite a question of this quiz
    // or of the other one; instead both must be added as new rows.
    const auto a = import(exported({soal(idText(before[0].id), "Baru satu", "a"), soal(idText(foreign), "Baru dua", "d")}));
    ASSERT_EQ(a.status, 200) << a.body;
    const auto after = rows();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    // Indexes 2 and 3 are the added questions; neither may have taken an id from the file.
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_NE(after[i].id, before[0].id);
        EXPECT_NE(after[i].id, foreign);
    }
    // The other question must keep both its text and its quiz, as it could have been changed or
    // moved here.
    const auto theirs = api_.server().store().runOne("SELECT soal, quiz_id FROM quiz_questions WHERE id = ?", {foreign});
    EXPECT_EQ(theirs->text(0), "Milik orang lain");
    EXPECT_EQ(theirs->integer(1), otherQuiz);
}

TEST_P(QuizImportHttpTest, ARefusedFileWritesNothing) {
    struct Case {
        const char* name;
        std::string file;
        int status;
        std::string message;
    };
    // A complete question in raw JSON, put in front of a broken one in the first case.
    const std::string good = R"({"id":"1","soal":"Baik","jawaban1":"a","jawaban2":"b","jawaban3":"c","jawaban4":"d","jawaban5":"e","jawabanbenar":"a","link_gambar":""})";
    // In the files with two questions the first is good, so an import that wrote as it read would
    // leave a row behind. The messages name the question by its number and text. Only the size
    // limit answers 413: the last file has kMaxFile bytes of filler alone, with more around it.
    const Case cases[] = {
        {"bad JSON", R"({"questions":[)" + good + R"(,{"soal":"Rusak",]})", 400, "JSON tidak valid di Soal 2 (\"Rusak\")"},
        {"a good question, then letter f",
         exported({soal("1", "Baik", "a"), soal("2", "Huruf f", "f")}), 400, "Soal 2 (\"Huruf f\"): jawabanbenar \"f\""},
        {"a ../ picture to a file outside the bucket", exported({soal("1", "Keluar", "a", "../rahasia.png")}), 400,
         "gambar soal \"../rahasia.png\""},
        {"a link inside the bucket that leads outside", exported({soal("1", "Tautan", "a", "quis/tautan.png")}), 400,
         "gambar soal \"quis/tautan.png\""},
        {"a GIFT bank with one true/false question", "Satu {=a ~b}\n\nDua {TRUE}\n", 400,
         "Soal 2 (\"Dua\"): soal benar/salah tidak didukung"},
        {"an XML bomb",
         "<!DOCTYPE q [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><quiz></quiz>", 400, "DOCTYPE"},
        {"too large", "// " + std::string(kMaxFile, 'x') + "\nSoal {=a ~b}", 413, "terlalu besar"},
    };
    const auto before = rows();
    // Taken once for all cases: a refused file must leave no trace in the bucket, not even a
    // temporary one.
    const auto bucketBefore = folderListing(bucket());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = import(c.file);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_EQ(a.result(), "failed");
        EXPECT_THAT(a.message(), HasSubstr(c.message));
        // Checked after each case, so a row that was written is reported under the name of the
        // file that caused it.
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(folderListing(bucket()), bucketBefore);
}

TEST_P(QuizImportHttpTest, AFileUpToTheLimitIsTakenAndOneByteMoreIsNot) {
    const std::string question = "Soal {=a ~b}\n";
    // The 4 bytes are the "// " in front and the newline behind the filler. With 13 bytes of
    // question that makes 3 + 8175 + 1 + 13 = 8192.
    const std::string atLimit = "// " + std::string(kMaxFile - question.size() - 4, 'x') + "\n" + question;
    ASSERT_EQ(atLimit.size(), kMaxFile);
    // The same file with one more space, sent first so that the count of 2 below shows that
    // nothing was taken from it.
    const auto over = import(atLimit + " ");
    EXPECT_EQ(over.status, 413) << over.body;
    EXPECT_EQ(api_.server().quizzes().questionCount(quiz_), 2);
    // The request is larger than the limit, since it also holds the form fields and part headers;
    // the limit applies to the file alone.
    const auto taken = import(atLimit);
    EXPECT_EQ(taken.status, 200) << taken.body;
    EXPECT_EQ(api_.server().quizzes().questionCount(quiz_), 3);
}

TEST_P(QuizImportHttpTest, TheRefusalNamesTheFirstTenQuestionsAndCountsTheRest) {
    std::string bank;
    // {T} marks a true/false question, which is not supported, and the blank line ends it. All
    // twelve are therefore refused.
    for (int i = 1; i <= 12; ++i) bank += "Pernyataan " + std::to_string(i) + " {T}\n\n";
    const auto a = import(bank);
    ASSERT_EQ(a.status, 400) << a.body;
    EXPECT_THAT(a.message(), HasSubstr("12 soal tidak bisa diimport"));
    // The quote after the number matters: without it, "Soal 1" would also be found in "Soal 10".
    EXPECT_THAT(a.message(), HasSubstr("Soal 1 (\"Pernyataan 1\"): soal benar/salah tidak didukung"));
    EXPECT_THAT(a.message(), HasSubstr("Soal 10 (\"Pernyataan 10\")"));
    EXPECT_THAT(a.message(), ::testing::Not(HasSubstr("Soal 11")));
    // 12 refused questions less the 10 named leaves 2.
    EXPECT_THAT(a.message(), HasSubstr("dan 2 soal lain"));
}

TEST_P(QuizImportHttpTest, OnlyTheQuizLecturerImports) {
    struct Case {
        const char* name;
        Caller caller;
        std::string quiz, user;
        int status;
    };
    const auto otherQuiz = *api_.server().learning().subjects().createQuiz(w_.otherModule);
    // Without a valid login the answer is 401; a known user who is not the quiz's lecturer gets
    // 403, and so does the lecturer for a quiz that does not exist. An id that is no number is a
    // 400. The student who puts the lecturer's id in id_user is still refused: the token decides
    // who is calling.
    const Case cases[] = {
        {"another lecturer", Caller::OtherLecturer, "", "", 403},
        {"a student of the class", Caller::Student, "", "", 403},
        {"a student of another class", Caller::OtherClassStudent, "", "", 403},
        {"no login token", Caller::NoToken, "", "", 401},
        {"an expired login", Caller::ExpiredToken, "", "", 401},
        {"id_user naming the lecturer", Caller::Student, "", idText(w_.dosen.id), 403},
        {"the lecturer, into another lecturer's quiz", Caller::Lecturer, idText(otherQuiz), "", 403},
        {"a quiz that does not exist", Caller::Lecturer, "987654", "", 403},
        {"a quiz id that is not a number", Caller::Lecturer, "1 OR 1=1", "", 400},
    };
    const std::string file = exported({soal("1", "Boleh?", "a")});
    const auto before = rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = import(file, personOf(w_, c.caller), c.quiz, c.user);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_EQ(a.result(), "failed");
        EXPECT_FALSE(a.message().empty());
        EXPECT_EQ(rows(), before);
    }
    // The other lecturer's quiz was the target of one of the cases, so it is checked as well.
    EXPECT_EQ(api_.server().quizzes().questionCount(otherQuiz), 0);

    // Without the file part, even the lecturer is refused.
    const auto noFile = api_.request("POST", std::string("play/api/") + protocol::kUploadExportSoalUrl,
                                     multipartBody({{"id_quis", idText(quiz_)}}, {}), multipartType(),
                                     {{"Authorization", "Bearer " + w_.dosen.token}});
    EXPECT_EQ(noFile.status, 400) << noFile.body;

    // The very same file goes in for the lecturer, so the refusals above were due to the caller or
    // the ids and not to its contents.
    const auto a = import(file, &w_.dosen);
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(rows().size(), before.size() + 1);
}

TEST_P(QuizImportHttpTest, NothingIsImportedWhileAStudentsAttemptIsOpen) {
    // Opens a real attempt over HTTP as the student; the questions must not change under it.
    const auto attempt = api_.post("play/api/attemptquis.php", {{"id_quis", idText(quiz_)}, {"id_user", idText(w_.murid.id)}},
                                   {{"Authorization", "Bearer " + w_.murid.token}});
    ASSERT_EQ(attempt.result(), "success") << attempt.body;
    const std::string file = "Baru {=a ~b}";
    const auto during = import(file);
    // A conflict with the present state and not a fault in the file: the same file is accepted
    // further down.
    EXPECT_EQ(during.status, 409) << during.body;
    EXPECT_THAT(during.message(), HasSubstr("sedang dikerjakan"));
    EXPECT_EQ(api_.server().quizzes().questionCount(quiz_), 2);

    // Once its time and grace are over the attempt is closed on the way, and the import goes in.
    api_.clock().advance(std::chrono::hours(2));
    const auto after = import(file);
    EXPECT_EQ(after.status, 200) << after.body;
    // Only the second import added its question; the refused one left nothing to be counted.
    EXPECT_EQ(api_.server().quizzes().questionCount(quiz_), 3);
}

TEST_P(QuizImportHttpTest, ImportsIntoOneQuizAtOnceEachLandWholeAndInOrder) {
    // 4 * 25 = 100 questions are added to the 2 already there, so 102 are expected in the end.
    constexpr int kFiles = 4, kQuestions = 25;
    std::atomic<bool> go{false};
    std::vector<Answer> answers(kFiles);
    std::vector<std::thread> threads;
    for (int f = 0; f < kFiles; ++f) {
        threads.emplace_back([&, f] {
            std::string bank;
            // Each text carries the number of its file and its place in it, so every stored row
            // can be traced back to where it came from.
            for (int q = 0; q < kQuestions; ++q) bank += "Berkas " + std::to_string(f) + " soal " + std::to_string(q) + " {=a ~b}\n\n";
            const Fields fields{{"id_quis", idText(quiz_)}, {"id_user", idText(w_.dosen.id)}};
            // Built before the wait, so that after the signal each thread only has to send.
            const std::string body = multipartBody(fields, {{"file", "bank.gift", "", bank}});
            httplib::Client client("127.0.0.1", api_.port());
            client.set_read_timeout(60);
            while (!go.load()) std::this_thread::yield();
            auto r = client.Post("/play/api/uploadexportsoal.php", {{"Authorization", "Bearer " + w_.dosen.token}}, body,
                                 multipartType());
            // Without a response the status is 0 and the body holds the client's error text, which
            // the status check then prints.
            answers[std::size_t(f)] = r ? answerOf(r->status, r->body) : answerOf(0, httplib::to_string(r.error()));
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    // None of the imports may be turned away because another is running; they have to take turns.
    for (const auto& a : answers) EXPECT_EQ(a.status, 200) << a.body;

    const auto all = rows();
    ASSERT_EQ(all.size(), std::size_t(2 + kFiles * kQuestions));
    // After the two questions already there, each file's questions follow one another in file order.
    for (std::size_t start = 2; start < all.size(); start += kQuestions) {
        // Which file comes first is not fixed, so its name is read from the first row of each
        // block of 25: "Berkas 2 soal 0" gives "Berkas 2". The blocks start at 2, 27, 52 and 77.
        const std::string file = all[start].soal.substr(0, all[start].soal.find(" soal"));
        for (int q = 0; q < kQuestions; ++q) {
            // A row from another file or out of turn fails here, so this finds both mixed and
            // reordered imports.
            EXPECT_EQ(all[start + std::size_t(q)].soal, file + " soal " + std::to_string(q));
        }
    }
}

// Runs each test above on both databases, the concurrent imports included, since the two may lock
// and order writes differently.
INSTANTIATE_TEST_SUITE_P(Backends, QuizImportHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
